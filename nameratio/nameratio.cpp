// nameratio: for each pair of names, the smaller of their letter-sum digits
// as a percentage of the larger.
#include <cstdio>

#include "read.hpp"

LEVEL_BEGIN
namespace {

// Lower-cases the n bytes at s into `to`, which may be s, without a branch:
// cases mix unpredictably in names.
void StringLower(unsigned char *to, const unsigned char *s, size_t n) {
  for (size_t i = 0; i < n; i++)
    to[i] = static_cast<unsigned char>(s[i] +
                                       (s[i] >= 'A' && s[i] <= 'Z' ? 32 : 0));
}

// The letter sum of the name of n bytes at s: a = 1 to z = 26, case ignored.
// The name is lower-cased into `to`, which may be s: the reader's bytes are
// not written.
int convert(unsigned char *to, const unsigned char *s, size_t n) {
  StringLower(to, s, n);
  int sum = 0;
  for (size_t i = 0; i < n; i++)
    sum += to[i] >= 'a' && to[i] <= 'z' ? to[i] - 96 : 0;
  return sum;
}

#if defined(__x86_64__)
// StringLower() and convert() on 32 bytes at once, in a vector (AVX2):
// templates, built only where a level names them. Bytes compare as signed
// there, so that those of 128 and above fall below every letter.
template <class V> V StringLower(V x) {
  V up = _mm256_and_si256(_mm256_cmpgt_epi8(x, LOAD32(splat.v['A' - 1])),
                          _mm256_cmpgt_epi8(LOAD32(splat.v['Z' + 1]), x));
  return _mm256_add_epi8(x, _mm256_and_si256(up, LOAD32(splat.v['a' - 'A'])));
}

// The letters' places, the others 0, summed eight at a time and then whole.
template <class V> int convert(V x) {
  V v = _mm256_sub_epi8(StringLower(x), LOAD32(splat.v['a' - 1]));
  V letter = _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_setzero_si256()),
                              _mm256_cmpgt_epi8(LOAD32(splat.v[27]), v));
  v = _mm256_sad_epu8(_mm256_and_si256(v, letter), _mm256_setzero_si256());
  __m128i sum =
      _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return _mm_cvtsi128_si32(_mm_add_epi64(sum, _mm_unpackhi_epi64(sum, sum)));
}

#elif defined(__aarch64__)
// StringLower() and convert() on 16 bytes at once, with NEON: templates,
// built only where a level names them. A byte less 'A' (or less 1, for a
// letter's place) that is at most 25 is a letter: bytes below wrap above.
template <class V> V StringLower(V x) {
  const V up = vcleq_u8(vsubq_u8(x, vdupq_n_u8('A')), vdupq_n_u8(25));
  return vaddq_u8(x, vandq_u8(up, vdupq_n_u8('a' - 'A')));
}

// The letters' places, the others 0, summed across the vector.
template <class V> int convert(V x) {
  const V v = vsubq_u8(StringLower(x), vdupq_n_u8('a' - 1));
  const V letter = vcleq_u8(vsubq_u8(v, vdupq_n_u8(1)), vdupq_n_u8(25));
  return vaddlvq_u8(vandq_u8(v, letter));
}
#endif

#if defined(__x86_64__) || defined(__aarch64__)
// 32 bytes of 255, then 32 of 0: from 32 - n on, n bytes kept.
struct firstbytes {
  unsigned char b[64];
  constexpr firstbytes() : b() {
    for (int i = 0; i < 32; i++)
      b[i] = 255;
  }
};
constexpr firstbytes upto;
#endif

// The sum of the decimal digits of v, which is greater than 9. The digits are
// written by hand, the same text as "%d" gives.
int sumdig(int v) {
  char s[112];
  char *p = s + sizeof s - 1;
  *p = '\0';
  do
    *--p = char('0' + v % 10);
  while (v /= 10);
  int sum = 0;
  for (; *p; p++)
    sum += *p - '0';
  return sum;
}

// The most that lettersum() gives: `readable` letters, each at most z's 26.
const int mostsum = readable * 26;

// The digit of each letter sum v up to mostsum: v replaced by sumdig(v)
// while it is greater than 9. Worked out before the first name, since every
// name needs one.
unsigned char digits[mostsum + 1];

void finddigits() {
  for (int v = 0; v <= mostsum; v++) {
    int d = v;
    while (d > 9)
      d = sumdig(d);
    digits[v] = static_cast<unsigned char>(d);
  }
}

// The letter sum of n bytes (at most `readable`) at s, which are the
// reader's: convert() lower-cases and sums a copy of `readable` bytes in
// which the bytes past the n are zero: loops of a fixed length, which vectorise
// without a branch on n. The sum is at most mostsum.
int lettersum(const unsigned char *s, size_t n) {
#if defined(__x86_64__)
  if constexpr (here >= level::avx2) {
    static_assert(readable == 32, "a piece has 32 bytes readable");
    return convert(_mm256_and_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s)),
        _mm256_loadu_si256(
            reinterpret_cast<const __m256i *>(upto.b + 32 - n))));
  }
#elif defined(__aarch64__)
  if constexpr (here != level::plain) { // the two halves of the 32 bytes
    static_assert(readable == 32, "a piece has 32 bytes readable");
    return convert(vandq_u8(vld1q_u8(s), vld1q_u8(upto.b + 32 - n))) +
           convert(vandq_u8(vld1q_u8(s + 16), vld1q_u8(upto.b + 48 - n)));
  }
#endif
  unsigned char c[readable];
  const auto end = static_cast<unsigned char>(n); // to compare bytes
  for (unsigned char i = 0; i < readable; i++) {
    unsigned char b = s[i]; // read whether or not it counts: a piece has room
    c[i] = i < end ? b : 0;
  }
  return convert(c, c, readable);
}

// Reads the next line and returns the value of the name that it holds, or
// -1 when no line is left. The name ends at the line feed or at the first
// zero byte. A long line comes a chunk at a time, and its letter sum is
// reduced to one digit piece by piece, which keeps the digit that the whole
// sum would give (digit sums keep the value modulo 9 and keep it positive),
// so that a line of any length fits an int. Inlined into the loop, where a
// call would keep the reader and the writer in memory.
INLINED int name(out &w, lines &in) {
  if (!in.open(w))
    return -1;
  piece s = in.next(w);
  if (s.end == ending::linefeed && s.n < readable) // most names
    return digits[lettersum(s.p, s.n)];
  int v = 0;
  unsigned char c[4096];
  for (;;) {
    for (size_t i = 0, k; i < s.n; i += k) {
      k = s.n - i < sizeof c ? s.n - i : sizeof c;
      v += convert(c, s.p + i, k);
    }
    while (v > 9)
      v = sumdig(v);
    if (s.end != ending::cut)
      break;
    s = in.next(w);
  }
  if (s.end == ending::zerobyte) // nothing after it counts
    in.skip(w);
  return v;
}

// The answer lines for the values x and y (0 to 9), each formatted once
// before the first pair is read; a line's length is kept in its last byte,
// so that outl() copies it at once.
outrows<10 * 10, outlreach> memo; // row 10 * x + y
const size_t longest = outlreach - 1; // a line, its zero byte included

void answers() {
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      double q = x > y ? double(y) / x : double(x) / y; // 0 / 0: not a number
      // That not-a-number is written as the GNU C library on x86-64 writes
      // it: its sign is the processor's (clear on ARM), and other C
      // libraries spell it otherwise (Windows': "nan", "-nan(ind)").
      char *m = memo.row[10 * x + y];
      m[longest] =
          char(x == 0 && y == 0 ? snprintf(m, longest, "-nan %%\n")
                                : snprintf(m, longest, "%.2f %%\n", q * 100));
    }
}

// The loop over the pairs, built for each vector level, so that lettersum()
// runs on the widest unit.
int loop() {
  answers();
  finddigits();
  lines in;
  out w;
  int x, y;
  while ((x = name(w, in)) >= 0 && (y = name(w, in)) >= 0)
    w.outl(memo.line(10 * x + y, size_t(memo.row[10 * x + y][longest])));
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: nameratio < names
Reads lines in pairs, one name per line, and prints for each pair a
percentage with two decimals. Each name's letter sum (a = 1 to z = 26, upper
case as lower; digits, blanks, carriage returns, bytes of 128 and above and
everything after a zero byte ignored) is reduced to one digit by repeated
digit sums, and the smaller digit is printed as a percentage of the larger
(-nan % for two names without letters). An unpaired last line is dropped.
Example: printf 'abc\nz\n' | nameratio   prints 75.00 %.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "nameratio", "pair", help));
}
#endif
