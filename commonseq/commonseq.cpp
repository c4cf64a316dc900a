// commonseq: the length of the longest common subsequence of the two lines of
// each pair of input lines.
#include <utility>

#include "read.hpp"

namespace {

const int limit = 1004;     // longest line: the table's last row and column
const long most = 1L << 20; // how far an over-long line is counted

char str1[1024], str2[1024];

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

#if VECTOR_LEVELS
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
template <int W> struct lanes {
  typedef int v __attribute__((vector_size(4 * W)));
};

// The bytes of str2 as ints, so that a vector compares W of them at once.
int s2[limit];

// The helpers take vectors by reference: passed by value, GCC and Clang warn
// that a vector's calling convention depends on the instruction set, though
// all of this is inlined. I... are the lane numbers 0 to W - 1.

// Sets every lane of x to lane K of y. This and runmax build a vector from
// lanes of another, which GCC and Clang compile to one shuffle (pshufd,
// vpermd). The memcpy keeps it one: GCC stores a vector so built straight
// into a reference lane by lane, and then moves x lane by lane.
template <int K, class V, size_t... I>
KERNEL void spread(V &x, const V &y, std::index_sequence<I...>) {
  const V t = {y[int(I) * 0 + K]...};
  memcpy(&x, &t, sizeof x);
}

// Makes x its running maximum along the lanes: the max with itself moved up
// by 1, 2, 4, ... lanes, lane 0 filling the lanes below (each lane still
// takes the max over lanes at or before it only).
template <int K = 1, class V, size_t... I>
KERNEL void runmax(V &x, std::index_sequence<I...> n) {
  const V y = {x[int(I) < K ? 0 : int(I) - K]...};
  x = x < y ? y : x;
  if constexpr (2 * K < int(sizeof...(I)))
    runmax<2 * K>(x, n);
}

// Fills entries j to j + W - 1 of a row, from the row above, `up`. In every
// lane, `a` holds the row's byte of str1 and `left` the entry left of j,
// which it moves on to the entry j + W - 1.
template <class V, size_t... I>
KERNEL void block(const int *up, int *row, int j, const V &a, V &left,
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
template <int W> KERNEL void fill(table tab, int len1, int len2) {
  typedef typename lanes<W>::v V;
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
template <int W> KERNEL void fit(table tab, int len1, int len2) {
  if (len2 >= 3 * W)
    fill<W>(tab, len1, len2);
  else if constexpr (W > 4)
    fit<W / 2>(tab, len1, len2);
  else
    plainfill(tab, len1, len2);
}

#endif

// The length of the longest common subsequence of str1 and str2.
template <int L> KERNEL unsigned test() {
  // Never cleared: row 0 and column 0 are never written, so they stay 0 as
  // at start-up, and every other entry that a pair reads (up to row len1
  // and column len2) it has written first, row after row, left to right.
  // What earlier pairs left elsewhere is never read.
  static table tab;
  const int len1 = static_cast<int>(strlen(str1));
  const int len2 = static_cast<int>(strlen(str2));
#if VECTOR_LEVELS
  if constexpr (L != plain)
    fit<L == avx512 ? 16 : L == avx2 ? 8 : 4>(tab, len1, len2);
  else
#endif
    plainfill(tab, len1, len2);
  return static_cast<unsigned>(tab[len1][len2]);
}

// Reads the next line into s without its line feed, up to its first zero
// byte. Returns false when no byte is left. A line of more than `limit`
// bytes stops the program, with its length counted up to `most`.
template <int L>
KERNEL bool readline(lines<L> &io, char *s, int64_t item, const char *which) {
  if (!io.open())
    return false;
  long n = 0;
  piece p;
  do {
    p = io.next();
    if (n + static_cast<long>(p.n) > limit) {
      for (n += p.n; p.end == cut && n <= most; n += p.n)
        p = io.next();
      if (n > most)
        fail(io, io.line(), item,
             "%s line has more than %ld bytes, over the %d-byte limit", which,
             most, limit);
      fail(io, io.line(), item, "%s line has %ld bytes, over the %d-byte limit",
           which, n, limit);
    }
    memcpy(s + n, p.p, p.n);
    n += p.n;
  } while (p.end == cut);
  s[n] = '\0';
  if (p.end == zerobyte)
    io.skip();
  return true;
}

const char help[] = R"(usage: commonseq < lines
Reads lines in pairs and prints for each pair the length of the longest
common subsequence of its two lines: the most bytes that can be picked out
of both lines in the same order. A line holds at most 1004 bytes.
Example: printf 'ABCBDAB\nBDCABA\n' | commonseq   prints 4.
)";

// The loop over the pairs, compiled once for each vector level. An unpaired
// last line ends it like the end of the input.
template <int L> KERNEL int loop() {
  lines<L> io;
  for (int64_t item = 1;
       readline(io, str1, item, "first") && readline(io, str2, item, "second");
       item++)
    io.outu(test<L>(), '\n');
  return finish(io);
}

PER_LEVEL(loops, loop);

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "commonseq", "pair", help);
  return loops[runlevel()]();
}
