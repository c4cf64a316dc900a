#include "read.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// What the program knows of standard input. Before the first read the
// chunk is empty, as if white space came before it: p[0] is ' ', where
// plainnext() stops, ws[0] has every bit set, and the end words are set.
struct input {
  chunk c;            // the chunk last read, classified
  int64_t base = 1;   // the line of c's first byte
  bool ended = false; // read() gave 0 (a terminal may give more after)
  input() {
    c.p[0] = ' ';
    c.ws[0] = ~0ULL;
    c.ws[1] = c.nl[0] = c.nul[0] = 1;
  }
} in;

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

// The kernel: the line feeds before each of nb blocks of 64 bytes, and on a
// vector level their masks, a vector at a time. Bit i of a mask is set when
// byte i passes the same test as the plain readers make on it: space() (' ',
// or \t to \r, which are the bytes whose value less 9 is below 5), == '\n',
// == 0. So a scan of the masks stops on the same bytes as the plain readers'
// loops.
template <int L> AT_LEVEL void classify(const unsigned char *p, size_t nb) {
  uint32_t lines = 0;
  for (size_t k = 0; k < nb; k++, p += 64) {
    in.c.cum[k] = lines;
#if VECTOR_LEVELS
    if constexpr (L != level::plain) {
      typedef typename lanes<L>::v V;
      const unsigned w = sizeof(V);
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
      lines += static_cast<uint32_t>(__builtin_popcountll(l));
      continue;
    }
#endif
    uint8_t feeds = 0; // in bytes, so that the count takes 16 or more at once
    for (unsigned i = 0; i < 64; i++)
      feeds += p[i] == '\n';
    lines += feeds;
  }
  in.c.cum[nb] = lines;
}

PER_LEVEL(classifiers, classify);

#if VECTOR_LEVELS
#pragma GCC diagnostic pop
#endif

} // namespace

chunk *inchunk() { return &in.c; }

void readchunk(int level) {
  chunk &c = in.c;
  in.base += c.cum[c.blocks];
  if (c.n > 0)
    c.ws[0] = space(c.p[c.n - 1]) ? ~0ULL : 0;
  // What standard input hands over next: one read() each, not fread(), which
  // would wait for a full chunk.
  ssize_t n = 0;
  while (!in.ended && (n = read(0, c.p, c.most)) < 0 && errno == EINTR) {
  }
  if (n < 0) { // every answer due is out already
    fprintf(stderr, "%s: read error: %s\n", progname(), strerror(errno));
    exit(1);
  }
  in.ended = n == 0;
  c.n = static_cast<size_t>(n);
  memset(c.p + c.n, ' ', 64);
  c.blocks = (c.n + 63) / 64;
  classifiers[level](c.p, c.blocks);
  c.ws[c.blocks + 1] = c.nl[c.blocks] = c.nul[c.blocks] = 1;
}

int64_t lineat(size_t i) {
  int64_t n = in.base + in.c.cum[i >> 6];
  for (size_t k = i & ~size_t(63); k < i; k++)
    n += in.c.p[k] == '\n';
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
