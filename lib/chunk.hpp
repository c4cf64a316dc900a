// Standard input, 64 KiB at a time: the chunk last read and, on a vector
// level, its bytes sorted into bit masks (white space for a reader of words;
// line feeds and zero bytes for a reader of lines), so that the next token or
// line end is one bit scan away; the plain level goes over the bytes.
#pragma once

#include <climits>
#include <cstring>

#include "level.hpp"
#include "out.hpp"
#include "prog.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

// A token kept whole across chunks: its first bytes, length, count of digits
// and their value (which stops beyond any bound); keep() adds n bytes at s.
struct token : once {
  unsigned char p[24] = {};
  size_t n = 0, digits = 0;
  unsigned long long val = 0;
};
void keep(token &t, const unsigned char *s, size_t n);

// The chunk last read: bytes [0, n) of p, then `pad` of ' '. Word k + 1 of ws
// (white space), nl and nul masks block k of 64 bytes, on vector levels; word
// 0 the block before (the top bit of ws), and word blocks + 1 ends each scan.
struct chunk {
  static const size_t most = 1 << 16, words = most / 64 + 2;
  static const size_t pad = 64; // classify() reads the last block whole
  alignas(64) unsigned char p[most + pad];
  size_t n;                    // 0 at the end of the input
  size_t blocks;               // (n + 63) / 64
  uint32_t cum[most / 64 + 1]; // line feeds before block k, and in all
  uint64_t ws[words], nl[words], nul[words];
  token kept; // the token last taken whole
};

// The bytes that may be loaded from any byte of the chunk, or of a piece.
const size_t readable = 32;
static_assert(readable <= chunk::pad, "the padding holds a load");

chunk *inchunk();    // the one chunk, empty before the first read
chunk *claimchunk(); // for the one reader: a second would lose what it reads
// Reads the next chunk and returns its blocks, for the caller to classify. A
// failed read stops the program; the answers due must be out, as it may wait.
size_t readchunk();
int64_t lineat(size_t i); // the line of byte i of the chunk

// t for a diagnostic: non-printable bytes and " \ as \xHH, "..." if cut. A
// value, so that two in one argument list are each their own.
struct quote {
  char s[sizeof token::p * 4 + 4];
};
quote quoted(const token &t);

// A vector's worth of one 64-bit word, for a kernel to load: the constants
// are defined in read.cpp, out of the compiler's sight, which would otherwise
// make each anew on every pass of a loop short of registers, in three
// instructions.
struct alignas(32) same32 {
  unsigned char b[32];
};
constexpr same32 same(unsigned long long v) { // word v, four times
  same32 k{};
  for (int i = 0; i < 32; i++)
    k.b[i] = static_cast<unsigned char>(v >> (i % 8 * 8));
  return k;
}
struct splats { // splat.v[c]: byte c in every lane, for every byte
  same32 v[256];
};
constexpr splats splatall() {
  splats s{};
  for (unsigned long long c = 0; c < 256; c++)
    s.v[c] = same(c * 0x0101010101010101);
  return s;
}
// Of this executable: an instruction names it, with no address loaded first
// (ELF's visibility; a Windows executable's data is its own anyway).
#if defined(__ELF__)
#define HIDDEN __attribute__((visibility("hidden")))
#else
#define HIDDEN
#endif
HIDDEN extern const splats splat;
HIDDEN extern const same32 below32; // 2^32 - 1 in each 64-bit word

LEVEL_BEGIN

// White space: ' ', \t, \n, \v, \f, \r; most bytes fail the first test.
inline bool space(int c) {
  return c <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r'));
}

inline size_t place(size_t k, uint64_t m) { // the first byte of m in block k
  return k * 64 + static_cast<size_t>(__builtin_ctzll(m));
}

#if defined(__x86_64__)
typedef unsigned char v16 __attribute__((vector_size(16)));
typedef unsigned char v32 __attribute__((vector_size(32)));
typedef unsigned char v64 __attribute__((vector_size(64)));

// The lanes of x equal to c, as bits, at each width.
inline uint64_t movemask(v16 m) {
  return uint16_t(_mm_movemask_epi8(__m128i(m)));
}
inline uint64_t movemask(v32 m) {
  return uint32_t(_mm256_movemask_epi8(__m256i(m)));
}
template <class V> uint64_t eq(const V &x, char c) {
  return movemask(V(x == static_cast<unsigned char>(c)));
}
inline uint64_t eq(const v64 &x, char c) {
  return _mm512_cmpeq_epi8_mask(__m512i(x), _mm512_set1_epi8(c));
}

// The level's vector.
typedef unsigned char lanes
    __attribute__((vector_size(here == level::avx512 ? 64
                               : here == level::avx2 ? 32
                                                     : 16)));

// The lanes of x that are white space, ' ' or \t to \r: each byte that the
// table, looked up by its low half, gives back (a byte of 128 or more finds
// 0). The table holds ' ' at 0, \t to \r at 9 to 13, and 0 elsewhere, which
// no byte with such a low half equals.
#define WHITE_TABLE                                                            \
  ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0
inline uint64_t white(const v16 &x) {
  const v16 t = {WHITE_TABLE};
  return movemask(v16(v16(_mm_shuffle_epi8(__m128i(t), __m128i(x))) == x));
}
inline uint64_t white(const v32 &x) {
  const v32 t = {WHITE_TABLE, WHITE_TABLE};
  return movemask(v32(v32(_mm256_shuffle_epi8(__m256i(t), __m256i(x))) == x));
}
inline uint64_t white(const v64 &x) {
  const v64 t = {WHITE_TABLE, WHITE_TABLE, WHITE_TABLE, WHITE_TABLE};
  return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(__m512i(t), __m512i(x)),
                                __m512i(x));
}
#undef WHITE_TABLE

// The masks of the 64 bytes at p, a vector at a time: white space for the
// reader of words, zero bytes for the reader of lines, and line feeds.
template <bool words>
inline void blockmasks(const unsigned char *p, uint64_t &s, uint64_t &l,
                      uint64_t &z) {
  s = l = z = 0;
  for (unsigned i = 0; i < 64; i += sizeof(lanes)) {
    lanes x;
    memcpy(&x, p + i, sizeof x);
    if constexpr (words)
      s |= white(x) << i;
    else
      z |= eq(x, 0) << i;
    l |= eq(x, '\n') << i;
  }
}
#elif defined(__aarch64__)
// The 64 bytes that vld4q_u8 deals out (byte 4i + j to lane i of v.val[j]),
// each 0 or 0xff, as the bits of a word, byte k in bit k: each shift right
// and insert keeps one more of a lane's four bytes in its top bits, and the
// narrowing shift joins two lanes' halves into a byte.
inline uint64_t movemask(const uint8x16x4_t &v) {
  const uint8x16_t a = vsriq_n_u8(v.val[1], v.val[0], 1),
                   b = vsriq_n_u8(v.val[3], v.val[2], 1),
                   c = vsriq_n_u8(b, a, 2), d = vsriq_n_u8(c, c, 4);
  return vget_lane_u64(
      vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(d), 4)), 0);
}

// The masks of the 64 bytes at p, sixteen at a time: white space for the
// reader of words, zero bytes for the reader of lines, and line feeds.
template <bool words>
inline void blockmasks(const unsigned char *p, uint64_t &s, uint64_t &l,
                      uint64_t &z) {
  const uint8x16x4_t x = vld4q_u8(p);
  uint8x16x4_t a, n;
  for (int j = 0; j < 4; j++) {
    const uint8x16_t b = x.val[j];
    if constexpr (words) // ' ', or a byte that less 9 is below 5
      a.val[j] = vorrq_u8(vceqq_u8(b, vdupq_n_u8(' ')),
                          vcltq_u8(vsubq_u8(b, vdupq_n_u8(9)), vdupq_n_u8(5)));
    else
      a.val[j] = vceqq_u8(b, vdupq_n_u8(0));
    n.val[j] = vceqq_u8(b, vdupq_n_u8('\n'));
  }
  s = z = 0;
  (words ? s : z) = movemask(a);
  l = movemask(n);
}
#endif

// The line feeds before each of nb blocks, and on a vector level the masks
// that the reader of words or of lines tests: white space (as space() says),
// or '\n' and 0. Apart from the loops, which it would cost registers.
template <bool words>
__attribute__((noinline)) inline void classify(chunk *c, size_t nb) {
  const unsigned char *p = c->p;
  uint32_t lines = 0;
  for (size_t k = 0; k < nb; k++, p += 64) {
    c->cum[k] = lines;
#if defined(__x86_64__) || defined(__aarch64__)
    if constexpr (here != level::plain) {
      uint64_t s, l, z; // in registers: a store to a mask may alias p
      blockmasks<words>(p, s, l, z);
      if constexpr (words) {
        c->ws[k + 1] = s;
      } else {
        c->nl[k + 1] = l;
        c->nul[k + 1] = z;
      }
      lines += static_cast<uint32_t>(__builtin_popcountll(l));
      continue;
    }
#endif
    uint8_t feeds = 0; // in bytes, so that the count takes 16 or more at once
    for (unsigned i = 0; i < 64; i++)
      feeds += p[i] == '\n';
    lines += feeds;
  }
  c->cum[nb] = lines;
}

LEVEL_END
