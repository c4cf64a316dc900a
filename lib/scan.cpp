#include "scan.hpp"

#if VECTOR_LEVELS
#include <immintrin.h>
#endif

namespace {

const size_t most = 1 << 16, blocks = most / 64;

uint32_t cum[blocks + 1]; // line feeds in the blocks before block k
long base = 1;            // the line of the chunk's first byte

} // namespace

alignas(64) unsigned char sbuf[most + 64];
size_t at, slen, tstart = SIZE_MAX, used, from;
int lv = -1; // no chunk read yet
bool edge = true;
long pline = 1, tline;
uint64_t ws[blocks + 2] = {~0ULL, 1}, nl[blocks + 1] = {1},
                     nul[blocks + 1] = {1};

namespace {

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

// The kernel: the masks of nb blocks of 64 bytes, sizeof(V) bytes at a time,
// and the line feeds before each block. Bit i of a mask is set when byte i
// passes the same test as the plain readers make on it: space() (' ', or \t
// to \r, which are the bytes whose value less 9 is below 5), == '\n', == 0.
// So a scan of the masks stops on the same bytes as the plain readers' loops,
// and the line feeds counted are those that the plain next() passes.
template <class V> KERNEL void classify(const unsigned char *p, size_t nb) {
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
    ws[k + 1] = s;
    nl[k] = l;
    nul[k] = z;
    cum[k] = lines;
    lines += static_cast<uint32_t>(__builtin_popcountll(l));
  }
  cum[nb] = lines;
}

SSE4 void classify16(const unsigned char *p, size_t nb) {
  classify<v16>(p, nb);
}
AVX2 void classify32(const unsigned char *p, size_t nb) {
  classify<v32>(p, nb);
}
AVX512 void classify64(const unsigned char *p, size_t nb) {
  classify<v64>(p, nb);
}

#pragma GCC diagnostic pop
#endif

// Line feeds in the chunk before byte p.
long before(size_t p) {
  uint64_t below = (1ULL << (p & 63)) - 1;
  long n = cum[p >> 6];
  // a loop, not __builtin_popcountll(), which outside the kernels would link
  // libgcc_s into every program
  for (uint64_t m = nl[p >> 6] & below; m; m &= m - 1)
    n++;
  return n;
}

} // namespace

bool fill(int level) {
  lv = level;
  if (tstart != SIZE_MAX)
    tline = base + before(tstart);
  tstart = SIZE_MAX;
  base += cum[used];
  if (slen > 0)
    ws[0] = space(sbuf[slen - 1]) ? ~0ULL : 0;
  slen = readin(sbuf, most);
  memset(sbuf + slen, ' ', 64);
  used = 0;
  switch (lv) {
#if VECTOR_LEVELS
  case avx512:
    used = (slen + 63) / 64;
    classify64(sbuf, used);
    break;
  case avx2:
    used = (slen + 63) / 64;
    classify32(sbuf, used);
    break;
  case sse4:
    used = (slen + 63) / 64;
    classify16(sbuf, used);
    break;
#endif
  default: // no masks: plainnext() and the others go over the bytes
    break;
  }
  ws[used + 1] = nl[used] = nul[used] = 1;
  at = 0; // chunk() goes on with seek(0) and lineseek()
  return slen > 0;
}

long startline() { return tstart == SIZE_MAX ? tline : base + before(tstart); }

void taketok() {
  tokline = startline();
  toklen = tokdigits = 0;
  tokval = 0;
  for (;;) {
    size_t e = tokend();
    for (size_t i = at; i < e; i++) {
      unsigned d = static_cast<unsigned>(sbuf[i] - '0');
      if (d <= 9) {
        tokdigits++;
        if (tokval < 1ULL << 40)
          tokval = tokval * 10 + d;
      }
    }
    keepn(sbuf + at, e - at);
    at = e;
    if (e < slen || !fill(lv))
      break;
  }
}
