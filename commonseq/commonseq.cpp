// commonseq: the length of the longest common subsequence of the two lines of
// each pair of input lines.

// Unfortified (the library keeps it): fortified, its memcpy of one vector
// into another is no longer one shuffle: GCC 12 builds the vector lane by
// lane at the start and end of each row of the table, some 70 instructions
// more a row of 1000 bytes (6% at AVX-512).
#undef _FORTIFY_SOURCE

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "commonseq.hpp"
#include "read.hpp"

LEVEL_BEGIN
namespace {

// The two lines of a pair, each with its zero byte. They begin at 1024 bytes
// and grow by grow() whenever a line needs more.
char *str1, *str2;
size_t size1, size2;

typedef int table[limit + 1][limit + 1];

// tab[i][j], the answer for the first i bytes of str1 and the first j bytes
// of str2, is
//
//   tab[i-1][j-1] + 1                 when str1[i-1] == str2[j-1]
//   max(tab[i-1][j], tab[i][j-1])     otherwise (on a tie the entry above)
//
// for i from 1 to len1 and j from 1 to len2; row 0 and column 0 are 0.
// The plain loop fills the rows in that order, one entry at a time.
void plainfill(table tab, int len1, int len2) {
  for (int i = 1; i <= len1; i++) {
    const int *up = tab[i - 1];
    int *row = tab[i];
    const char a = str1[i - 1];
    int left = 0; // entry (i, j - 1), held in a register
    for (int j = 1; j <= len2; j++) {
      left = a == str2[j - 1] ? up[j - 1] + 1 : up[j] < left ? left : up[j];
      row[j] = left;
    }
  }
}

#if defined(__x86_64__) || defined(__aarch64__)
// The vector form fills W entries of a row at once. With up = tab[i-1] and
//
//   v[j] = up[j-1] + 1   when str1[i-1] == str2[j-1],   up[j] otherwise,
//
// tab[i][j] = max(tab[i][j-1], v[j]). Without a match that is the
// recurrence (its tie rule picks between equal values); on a match the
// recurrence takes up[j-1] + 1, which is at least tab[i][j-1], since one
// more byte of str1 lengthens a common subsequence by 1 at most. So row i is
// the running maximum of v along j, from tab[i][0] = 0. A block of W entries
// computes v in all its lanes at once, then its running maximum (log2 W
// steps of a shift by 1, 2, 4, ... lanes and a max), then the max with the
// entry to its left, which the block before carries over in a register.

// Vectors of W ints (in a struct: GCC drops the vector attribute from a
// typedef that depends on W inside a function template).
template <int W> struct ints {
  typedef int v __attribute__((vector_size(4 * W)));
};

// The bytes of str2 as ints, so that a vector compares W of them at once.
[[maybe_unused]] int s2[limit];

// The helpers take vectors by reference: passed by value, GCC and Clang warn
// that a vector's calling convention depends on the instruction set, though
// all of this is inlined. I... are the lane numbers 0 to W - 1.

// Sets every lane of x to lane K of y. This and runmax build a vector from
// lanes of another, which GCC and Clang compile to one shuffle (pshufd,
// vpermd). The memcpy keeps it one: GCC stores a vector so built straight
// into a reference lane by lane, and then moves x lane by lane.
template <int K, class V, size_t... I>
void spread(V &x, const V &y, std::index_sequence<I...>) {
  const V t = {y[int(I) * 0 + K]...};
  memcpy(&x, &t, sizeof x);
}

// Makes x its running maximum along the lanes: the max with itself moved up
// by 1, 2, 4, ... lanes, lane 0 filling the lanes below (each lane still
// takes the max over lanes at or before it only).
template <int K = 1, class V, size_t... I>
void runmax(V &x, std::index_sequence<I...> n) {
  const V y = {x[int(I) < K ? 0 : int(I) - K]...};
  x = x < y ? y : x;
  if constexpr (2 * K < int(sizeof...(I)))
    runmax<2 * K>(x, n);
}

// Fills entries j to j + W - 1 of a row, from the row above, `up`. In every
// lane, `a` holds the row's byte of str1 and `left` the entry left of j,
// which it moves on to the entry j + W - 1.
template <class V, size_t... I>
void block(const int *up, int *row, int j, const V &a, V &left,
           std::index_sequence<I...> n) {
  V above, diag, b;
  memcpy(&above, up + j, sizeof above);
  memcpy(&diag, up + j - 1, sizeof diag);
  memcpy(&b, s2 + j - 1, sizeof b);
  V x = b == a ? diag + 1 : above;
  runmax(x, n);
  x = x < left ? left : x;
  memcpy(row + j, &x, sizeof x);
  spread<sizeof...(I) - 1>(left, x, n);
}

// Fills rows 1 to len1 of tab, entries 1 to len2, W at a time. When W does
// not divide len2, the row's last block overlaps the one before it so as to
// end at len2, and takes the entry left of it from the row: a block never
// writes beyond len2, nor past the row's end into the next row.
template <int W> void fill(table tab, int len1, int len2) {
  typedef typename ints<W>::v V;
  const auto n = std::make_index_sequence<W>();
  for (int j = 0; j < len2; j++)
    s2[j] = static_cast<unsigned char>(str2[j]);
  const int last = len2 - W + 1; // where the row's last block begins
  for (int i = 1; i <= len1; i++) {
    const int *up = tab[i - 1];
    int *row = tab[i];
    V a = {static_cast<unsigned char>(str1[i - 1])}, left = {};
    spread<0>(a, a, n);
    int j = 1;
    for (; j < last; j += W)
      block(up, row, j, a, left, n);
    if (j > last) {
      const V t = {row[last - 1]};
      spread<0>(left, t, n);
    }
    block(up, row, last, a, left, n);
  }
}

// The widest of W, W/2, ... 4 lanes of which the second line holds at least
// three blocks, or the plain loop. On shorter lines narrower blocks or the
// plain loop are faster, as measured: each row then reads the row above
// while its stores are still on their way to the cache.
template <int W> void fit(table tab, int len1, int len2) {
  if (len2 >= 3 * W)
    fill<W>(tab, len1, len2);
  else if constexpr (W > 4)
    fit<W / 2>(tab, len1, len2);
  else
    plainfill(tab, len1, len2);
}

#endif

// Pairs with a line over `limit` bytes go the bit-parallel way instead: the
// same recurrence, 64 columns to a word. Take b, the shorter line, for the
// columns (m bytes) and a, the longer, for the rows. Along a row of the
// table, tab[i][j] - tab[i][j-1] is 0 or 1; let bit j-1 of v be 0 where it
// is 1. Row 0 is all 0, so v begins as all ones, and tab[i][m] is the number
// of zero bits among v's first m. With M the bits of the bytes of b equal to
// a[i-1], one row goes to the next by
//
//   u = v & M,   v = (v + u) | (v - u)
//
// an addition across all the words, each word's carry going into the next.
// Why: cut v into segments, each a run of ones and the zero after it (a rise
// of the row), the last run perhaps without one. Where a run holds no match,
// row i + 1 equals row i along the segment. Where it does, row i + 1 rises
// at the run's first match instead, one above row i from there up to the old
// rise, where row i catches up; in the last run that rise is new, and the
// answer grows by one. The sum does just that: the run's first match, the
// lowest bit of u in it, carries through the run's ones above it into its
// zero, clearing them (later matches aside) and setting the zero; the OR
// with v - u, which is v with the matches cleared, sets back the ones that
// are no match. Of the run only its first match is then zero. Since u is
// within v, v - u is v & ~u, with no borrow. The tests hold this to the
// table on every line length that the table takes.
// A byte of a that b lacks has M = 0 and leaves v as it is, so it is
// skipped. The masks are held only for the byte values that b has: memory
// is the lines, v and one row of words per such value.
struct bits {
  uint64_t *v = nullptr;      // the row, in words
  uint64_t *masks = nullptr;  // per value of b's bytes, its words
  size_t words = 0, rows = 0; // what v and masks hold room for
};

// The count of one bits of x, without a builtin (outside the kernels that
// would link libgcc_s in).
inline unsigned ones(uint64_t x) {
  x -= x >> 1 & 0x5555555555555555;
  x = (x & 0x3333333333333333) + (x >> 2 & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<unsigned>((x * 0x0101010101010101) >> 56);
}

// Word k of the next row, from x, word k of this one, the word m of the
// row's byte's mask, and the carry from word k - 1, which it moves on.
inline uint64_t step(uint64_t x, uint64_t m, bool &carry) {
  const uint64_t u = x & m;
  uint64_t s;
  const bool c1 = __builtin_add_overflow(x, u, &s);
  const bool c2 = __builtin_add_overflow(s, uint64_t(carry), &s);
  carry = c1 | c2;
  return s | (x & ~u);
}

#if defined(__x86_64__)
// The kernels are templates of the level L that runs them: only four<L> of
// that level makes them, so that no narrower level's unit holds them (nor
// their vector arguments, which need the wider unit), at any optimisation.
// step() for eight words at once, x and m, with AVX-512, and the carry into
// the first of them, 0 or 1, which it moves on past the last. In each word,
// s = x + u is the sum without the carry from the word below. A word makes
// a carry when s wraps around (s < x; the mask g of such words), and passes
// on the one that comes into it when s is all ones (the mask p); no word is
// in both, since a sum that wraps is all ones less one at most. A carry
// comes into word k when word k - 1 makes one or passes one on: with d the
// bits of g moved up by one and the carry from below in bit 0, the bits of
// (d + p) ^ p, as in the addition of two numbers, whose bit 8 is the carry
// out of the eight words. The words where a carry comes in add 1, which
// wraps only in the words of p. The rest is step() word by word.
template <int L> inline __m512i step512(__m512i x, __m512i m, unsigned &carry) {
  const __m512i one = _mm512_set1_epi64(1);
  const __m512i u = _mm512_and_si512(x, m), s = _mm512_add_epi64(x, u);
  const unsigned g = _mm512_cmplt_epu64_mask(s, x),
                 p = _mm512_cmpeq_epi64_mask(s, _mm512_set1_epi64(-1));
  const unsigned t = (g << 1 | carry) + p; // d + p
  carry = t >> 8;
  const __m512i c =
      _mm512_mask_add_epi64(s, static_cast<__mmask8>(t ^ p), s, one);
  return _mm512_ternarylogic_epi64(c, x, u, 0xf4); // c | (x & ~u)
}

// four() with AVX-512, eight words at a time: v and the masks hold whole
// vectors of eight words, aligned to 64 bytes, the words past `words` all
// ones in v and zero in the masks (so that they change nothing below them).
// (The masks' addresses in locals: a vector store may alias anything, and
// would have them loaded again for every vector.)
template <int L>
void four512(uint64_t *v, size_t words, const uint64_t *const *mk) {
  const uint64_t *m0 = mk[0], *m1 = mk[1], *m2 = mk[2], *m3 = mk[3];
  unsigned c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  for (size_t k = 0; k < words; k += 8) {
    __m512i x = _mm512_load_si512(v + k);
    x = step512<L>(x, _mm512_load_si512(m0 + k), c0);
    x = step512<L>(x, _mm512_load_si512(m1 + k), c1);
    x = step512<L>(x, _mm512_load_si512(m2 + k), c2);
    x = step512<L>(x, _mm512_load_si512(m3 + k), c3);
    _mm512_store_si512(v + k, x);
  }
}

// step512() with AVX2, four words at once. Without compares to masks, the
// carries made are the top bits of u | (x & ~s) (a carry out of x + u when
// both top bits are set, or either and not the sum's: u is within x), the
// words of p those equal to all ones; movemask gathers both, and the words
// where a carry comes in get 1 from a table by their bits.
struct incs {
  alignas(32) int64_t at[16][4];
  constexpr incs() : at() {
    for (int c = 0; c < 16; c++)
      for (int i = 0; i < 4; i++)
        at[c][i] = c >> i & 1;
  }
};
constexpr incs inc;

template <int L> inline __m256i step256(__m256i x, __m256i m, unsigned &carry) {
  const __m256i u = _mm256_and_si256(x, m), s = _mm256_add_epi64(x, u);
  const unsigned g = static_cast<unsigned>(
                     _mm256_movemask_pd(_mm256_castsi256_pd(
                         _mm256_or_si256(u, _mm256_andnot_si256(s, x))))),
                 p = static_cast<unsigned>(
                     _mm256_movemask_pd(_mm256_castsi256_pd(
                         _mm256_cmpeq_epi64(s, _mm256_set1_epi64x(-1)))));
  const unsigned t = (g << 1 | carry) + p;
  carry = t >> 4;
  const __m256i c =
      _mm256_add_epi64(s, _mm256_load_si256(reinterpret_cast<const __m256i *>(
                              inc.at[(t ^ p) & 15])));
  return _mm256_or_si256(c, _mm256_andnot_si256(u, x));
}

template <int L> inline __m256i at(const uint64_t *q) {
  return _mm256_load_si256(reinterpret_cast<const __m256i *>(q));
}

// four512() with AVX2, four words at a time.
template <int L>
void four256(uint64_t *v, size_t words, const uint64_t *const *mk) {
  const uint64_t *m0 = mk[0], *m1 = mk[1], *m2 = mk[2], *m3 = mk[3];
  unsigned c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  for (size_t k = 0; k < words; k += 4) {
    __m256i x = at<L>(v + k);
    x = step256<L>(x, at<L>(m0 + k), c0);
    x = step256<L>(x, at<L>(m1 + k), c1);
    x = step256<L>(x, at<L>(m2 + k), c2);
    x = step256<L>(x, at<L>(m3 + k), c3);
    _mm256_store_si256(reinterpret_cast<__m256i *>(v + k), x);
  }
}
#endif

// Four rows, of the masks mk[0] to mk[3] in turn, over the row of words v:
// each word goes through all four, so that their carries make four chains
// that the processor follows side by side, and v is loaded and stored once
// for the four. Eight words at once with AVX-512, four with AVX2.
template <int L = here>
void four(uint64_t *v, size_t words, const uint64_t *const *mk) {
#if defined(__x86_64__)
  if constexpr (L == level::avx512)
    return four512<L>(v, words, mk);
  if constexpr (L == level::avx2)
    return four256<L>(v, words, mk);
#endif
  bool c0 = false, c1 = false, c2 = false, c3 = false;
  for (size_t k = 0; k < words; k++)
    v[k] =
        step(step(step(step(v[k], mk[0][k], c0), mk[1][k], c1), mk[2][k], c2),
             mk[3][k], c3);
}

// The length of the longest common subsequence of a (na bytes) and b (m
// bytes, m <= na), by the words above; false when memory is short. Apart
// from the loop: inlined into it, it would cost the table's fill registers.
__attribute__((noinline)) bool bitwise(const unsigned char *a, size_t na,
                                       const unsigned char *b, size_t m,
                                       uint64_t *lcs) {
  static bits mem; // kept from pair to pair, grown as lines need
  *lcs = 0;
  if (m == 0)
    return true;
  // Each row of words padded to whole vectors of eight.
  const size_t words = (m + 63) / 64, stride = (words + 7) / 8 * 8;
  // row[c] is the row of masks of byte value c, or row 0, all zero bits,
  // where b lacks it.
  unsigned row[256] = {};
  unsigned values = 0;
  for (size_t j = 0; j < m; j++)
    if (!row[b[j]])
      row[b[j]] = ++values;
  if (stride > SIZE_MAX / (values + 1))
    return false;
  const size_t all = stride * (values + 1); // grow() aligns both to 64 bytes
  if ((mem.words < stride && !grow(mem.v, mem.words, stride - 1, stride)) ||
      (mem.rows < all && !grow(mem.masks, mem.rows, all - 1, all)))
    return false;
  uint64_t *v = mem.v, *masks = mem.masks;
  memset(masks, 0, stride * (values + 1) * sizeof *masks);
  for (size_t j = 0; j < m; j++)
    masks[row[b[j]] * stride + j / 64] |= uint64_t(1) << (j % 64);
  for (size_t k = 0; k < stride; k++)
    v[k] = ~uint64_t(0);
  // Four rows at a time. Past the last row the zero row fills in, which
  // leaves v as it is.
  const uint64_t *mk[4];
  for (size_t i = 0; i < na;) {
    int got = 0;
    for (; got < 4 && i < na; i++)
      if (row[a[i]])
        mk[got++] = masks + row[a[i]] * stride;
    if (!got)
      break;
    for (; got < 4; got++)
      mk[got] = masks;
    four(v, words, mk);
  }
  uint64_t zeros = 0;
  for (size_t k = 0; k < m / 64; k++)
    zeros += 64 - ones(v[k]);
  if (m % 64)
    zeros += m % 64 - ones(v[m / 64] & ((uint64_t(1) << (m % 64)) - 1));
  *lcs = zeros;
  return true;
}

// The length of the longest common subsequence of str1 (len1 bytes) and
// str2 (len2 bytes), both at most `limit` bytes, by the table.
int bytable(int len1, int len2) {
  // Never cleared: row 0 and column 0 are never written, so they stay 0 as
  // at start-up, and every other entry that a pair reads (up to row len1
  // and column len2) it has written first, row after row, left to right.
  // What earlier pairs left elsewhere is never read.
  static table tab;
#if defined(__x86_64__)
  if constexpr (here != level::plain)
    fit<here == level::avx512 ? 16
        : here == level::avx2 ? 8
                              : 4>(tab, len1, len2);
  else
#elif defined(__aarch64__)
  if constexpr (here != level::plain)
    fit<4>(tab, len1, len2); // NEON's 128 bits
  else
#endif
    plainfill(tab, len1, len2);
  return tab[len1][len2];
}

// The length of the longest common subsequence of str1 and str2: by the
// table when both lines fit it, by the words otherwise (a test-only build
// with FORCE_LONG takes the words for every pair). Memory too short for the
// words stops the program, as pair `item`. Inlined: a call would keep the
// reader and the writer in memory through the loop.
__attribute__((always_inline)) inline uint64_t test(out &w, const lines &in,
                                                    int64_t item) {
  const size_t n1 = strlen(str1), n2 = strlen(str2);
#ifdef FORCE_LONG
  const bool fits = false;
#else
  const bool fits = n1 <= limit && n2 <= limit;
#endif
  if (fits)
    return static_cast<uint64_t>(
        bytable(static_cast<int>(n1), static_cast<int>(n2)));
  auto a = reinterpret_cast<const unsigned char *>(str1),
       b = reinterpret_cast<const unsigned char *>(str2);
  uint64_t n;
  if (!(n1 >= n2 ? bitwise(a, n1, b, n2, &n) : bitwise(b, n2, a, n1, &n)))
    fail(w, in, item)
        .say("out of memory for lines of %llu and %llu bytes",
             static_cast<unsigned long long>(n1),
             static_cast<unsigned long long>(n2));
  return n;
}

// Reads the next line into s (of `size` bytes, which doubles as the line
// needs) without its line feed, up to its first zero byte. Returns false
// when no byte is left. A line that memory cannot hold stops the program.
// Inlined into the loop: called, it took 8% more instructions on short lines.
__attribute__((always_inline)) inline bool readline(out &w, lines &in, char *&s,
                                                    size_t &size, int64_t item,
                                                    const char *which) {
  if (!in.open(w))
    return false;
  size_t n = 0;
  piece p;
  do {
    p = in.next(w);
    if (size - n <= p.n && !grow(s, size, n + p.n)) // and the zero byte
      fail(w, in, item)
          .say("out of memory for the %s line, at %llu bytes", which,
               static_cast<unsigned long long>(n + p.n));
    memcpy(s + n, p.p, p.n);
    n += p.n;
  } while (p.end == ending::cut);
  s[n] = '\0';
  if (p.end == ending::zerobyte)
    in.skip(w);
  return true;
}

// The loop over the pairs, built for each vector level. An unpaired last
// line ends it like the end of the input.
int loop() {
  if (!grow(str1, size1, 0) || !grow(str2, size2, 0)) {
    fprintf(stderr, "%s: out of memory for the lines\n", progname());
    return 1;
  }
  lines in;
  out w;
  for (int64_t item = 1; readline(w, in, str1, size1, item, "first") &&
                         readline(w, in, str2, size2, item, "second");
       item++) {
    const uint64_t n = test(w, in, item);
    if (n <= UINT_MAX) {
      w.outu(static_cast<unsigned>(n), '\n');
    } else { // lines of more than 4 GiB
      char s[24];
      snprintf(s, sizeof s, "%llu\n", static_cast<unsigned long long>(n));
      for (const char *c = s; *c; c++)
        w.outc(*c);
    }
  }
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: commonseq < lines
Reads lines in pairs and prints for each pair the length of the longest
common subsequence of its two lines: the most bytes that can be picked out
of both lines in the same order, every byte up to a line's first zero byte
counted. Lines may be as long as memory holds; a pair with a line over 1004
bytes takes time that grows with the product of the two lengths / 64.
Example: printf 'ABCBDAB\nBDCABA\n' | commonseq   prints 4.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "commonseq", "pair", help));
}
#endif
