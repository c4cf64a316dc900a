#include "read.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

const size_t most = chunk::most, blocks = most / 64;

// What the program knows of standard input. Before the first read the
// chunk is empty, as if white space came before it: p[0] is ' ', where
// plainnext() stops, ws[0] has every bit set, and the end words are set.
struct input {
  chunk c;                  // the chunk last read, with its masks
  uint32_t cum[blocks + 1]; // the line feeds before each block of c
  int64_t base = 1;         // the line of c's first byte
  bool ended = false;       // read() gave 0 (a terminal may give more after)
  input() {
    c.p[0] = ' ';
    c.ws[0] = ~0ULL;
    c.ws[1] = c.nl[0] = c.nul[0] = 1;
  }
} in;

// Reads into `to` what standard input hands over next, at most `size`
// bytes; 0 at its end. One read() each, not fread(), which would wait for a
// full buffer. A failed read stops the program with its errno.
size_t readin(void *to, size_t size) {
  if (in.ended)
    return 0;
  ssize_t n;
  while ((n = read(0, to, size)) < 0 && errno == EINTR) {
  }
  if (n < 0) { // every answer due is out already
    fprintf(stderr, "%s: read error: %s\n", progname(), strerror(errno));
    exit(1);
  }
  in.ended = n == 0;
  return static_cast<size_t>(n);
}

#if VECTOR_LEVELS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

typedef unsigned char v16 __attribute__((vector_size(16)));
typedef unsigned char v32 __attribute__((vector_size(32)));
typedef unsigned char v64 __attribute__((vector_size(64)));

// The one per-level interface: the lanes of x equal to c, or below c
// (unsigned), as bits. Not always_inline, so that the kernel, which is not
// compiled for any level itself, may call them; they are inlined into the
// level's wrapper, whose level they share.
SSE4 inline uint64_t eq(const v16 &x, char c) {
  __m128i y = _mm_cmpeq_epi8(__m128i(x), _mm_set1_epi8(c));
  return static_cast<uint16_t>(_mm_movemask_epi8(y));
}
SSE4 inline uint64_t below(const v16 &x, char c) {
  __m128i y = __m128i(x), m = _mm_min_epu8(y, _mm_set1_epi8(char(c - 1)));
  return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(m, y)));
}
AVX2 inline uint64_t eq(const v32 &x, char c) {
  __m256i y = _mm256_cmpeq_epi8(__m256i(x), _mm256_set1_epi8(c));
  return static_cast<uint32_t>(_mm256_movemask_epi8(y));
}
AVX2 inline uint64_t below(const v32 &x, char c) {
  __m256i y = __m256i(x), m = _mm256_min_epu8(y, _mm256_set1_epi8(char(c - 1)));
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, y)));
}
AVX512 inline uint64_t eq(const v64 &x, char c) {
  return _mm512_cmpeq_epi8_mask(__m512i(x), _mm512_set1_epi8(c));
}
AVX512 inline uint64_t below(const v64 &x, char c) {
  return _mm512_cmplt_epu8_mask(__m512i(x), _mm512_set1_epi8(c));
}

// The vector of each level.
template <int L> struct lanes { typedef v16 v; };
template <> struct lanes<level::avx2> { typedef v32 v; };
template <> struct lanes<level::avx512> { typedef v64 v; };
#endif

// The kernel: the masks of nb blocks of 64 bytes, a vector at a time, and
// the line feeds before each block. Bit i of a mask is set when byte i
// passes the same test as the plain readers make on it: space() (' ', or \t
// to \r, which are the bytes whose value less 9 is below 5), == '\n', == 0.
// So a scan of the masks stops on the same bytes as the plain readers'
// loops, and the line feeds counted are those that the plain reader passes.
// The plain level makes no masks.
template <int L> AT_LEVEL void classify(const unsigned char *p, size_t nb) {
#if VECTOR_LEVELS
  if constexpr (L != level::plain) {
    typedef typename lanes<L>::v V;
    const unsigned w = sizeof(V);
    uint32_t lines = 0;
    for (size_t k = 0; k < nb; k++, p += 64) {
      uint64_t s = 0, l = 0, z = 0;
      for (unsigned i = 0; i < 64; i += w) {
        V x;
        memcpy(&x, p + i, w);
        s |= (eq(x, ' ') | below(x - 9, 5)) << i;
        l |= eq(x, '\n') << i;
        z |= eq(x, 0) << i;
      }
      in.c.ws[k + 1] = s;
      in.c.nl[k] = l;
      in.c.nul[k] = z;
      in.cum[k] = lines;
      lines += static_cast<uint32_t>(__builtin_popcountll(l));
    }
    in.cum[nb] = lines;
  }
#endif
  (void)p, (void)nb;
}

PER_LEVEL(classifiers, classify);

#if VECTOR_LEVELS
#pragma GCC diagnostic pop
#endif

} // namespace

chunk *inchunk() { return &in.c; }

template <int L> void readchunk() {
  chunk &c = in.c;
  in.base += in.cum[c.blocks];
  if (c.n > 0)
    c.ws[0] = space(c.p[c.n - 1]) ? ~0ULL : 0;
  c.n = readin(c.p, most);
  memset(c.p + c.n, ' ', 64);
  c.blocks = VECTOR_LEVELS && L != level::plain ? (c.n + 63) / 64 : 0;
  classifiers[L](c.p, c.blocks);
  c.ws[c.blocks + 1] = c.nl[c.blocks] = c.nul[c.blocks] = 1;
}

template void readchunk<level::plain>();
template void readchunk<level::sse4>();
template void readchunk<level::avx2>();
template void readchunk<level::avx512>();

int64_t lineat(size_t i) {
  uint64_t below = (1ULL << (i & 63)) - 1;
  int64_t n = in.base + in.cum[i >> 6];
  // a loop, not __builtin_popcountll(), which outside the kernels would link
  // libgcc_s into every program
  for (uint64_t m = in.c.nl[i >> 6] & below; m; m &= m - 1)
    n++;
  return n;
}

void keep(token &t, const unsigned char *s, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned d = static_cast<unsigned>(s[i] - '0');
    if (d <= 9) {
      t.digits++;
      if (t.val < 1ULL << 40)
        t.val = t.val * 10 + d;
    }
  }
  if (t.n < sizeof t.p)
    memcpy(t.p + t.n, s, n < sizeof t.p - t.n ? n : sizeof t.p - t.n);
  t.n += n;
}

const char *quoted(const token &t) {
  static char s[sizeof t.p * 4 + 4];
  size_t k = 0;
  for (size_t i = 0; i < t.n && i < sizeof t.p; i++) {
    int c = t.p[i];
    bool asis = c >= ' ' && c <= '~' && c != '"' && c != '\\';
    k += snprintf(s + k, sizeof s - k, asis ? "%c" : "\\x%02x", c);
  }
  snprintf(s + k, sizeof s - k, "%s", t.n > sizeof t.p ? "..." : "");
  return s;
}

numread tonum(const token &t, long long lo, long long hi, bool sign,
              long long *v) {
  bool signed_ = sign && (t.p[0] == '-' || t.p[0] == '+');
  if (t.digits == 0 || t.digits + signed_ != t.n)
    return numread::notnum;
  long long x = static_cast<long long>(t.val);
  if (t.p[0] == '-')
    x = -x;
  if (x < lo)
    return numread::toosmall;
  if (x > hi)
    return numread::toolarge;
  *v = x;
  return numread::got;
}

void notint(out w, int64_t line, int64_t item, numread r, const token &t,
            const char *field) {
  if (r == numread::notnum)
    fail(w, line, item, "expected an integer as the %s, found \"%s\"", field,
         quoted(t));
  fail(w, line, item, "the %s \"%s\" is not a number from %d to %d", field,
       quoted(t), INT_MIN, INT_MAX);
}
