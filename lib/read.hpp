// The one reader of standard input, as tokens or lines, 64 KiB at a time. A
// vector level sorts the bytes into bit masks, so that the next token or line
// end is one bit scan away; the plain level goes over the bytes.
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

enum class numread { got, notnum, range }; // a token as a number, or why not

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

// The value of the n digits at s (1 to 8; 8 read), *ok cleared otherwise, with
// no branch: at the top of a word, checked (a digit's high half is 3, also
// with 6 added), and combined in pairs, fours, eights: a multiply each.
inline uint64_t eight(const unsigned char *s, size_t n, bool *ok) {
  uint64_t x;
  memcpy(&x, s, 8);
  x = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? __builtin_bswap64(x) : x;
  const uint64_t zeros = 0x3030303030303030, high = 0xf0f0f0f0f0f0f0f0;
  unsigned gap = static_cast<unsigned>(64 - 8 * n);
  x = x << gap | (zeros & ~(~0ULL << gap));
  *ok &= ((x & high) == zeros) & (((x + 0x0606060606060606) & high) == zeros);
  x -= zeros;
  x = x * 10 + (x >> 8);
  const uint64_t two = 0x000000ff000000ff;
  return ((x & two) * (100 + (1000000ULL << 32)) +
          (x >> 16 & two) * (1 + (10000ULL << 32))) >>
         32;
}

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

#if defined(__x86_64__)
// The shuffle that moves 16 bytes right by 16 - n lanes, from right + n.
const unsigned char right[32] = {128, 128, 128, 128, 128, 128, 128, 128,
                                 128, 128, 128, 128, 128, 128, 128, 128,
                                 0,   1,   2,   3,   4,   5,   6,   7,
                                 8,   9,   10,  11,  12,  13,  14,  15};

// digits() on a vector level: the bytes less '0' moved right by 16 - n lanes
// (a shuffle loaded from `right`: worked out from n, it took 5% of bitxor's
// time), each 0 to 9, combined in pairs (times 10 and 1), fours, eights.
inline bool digits16(const unsigned char *s, size_t n, unsigned long long *v) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
  x = _mm_sub_epi8(x, _mm_load_si128(reinterpret_cast<const __m128i *>(
                          splat.v[unsigned('0')].b)));
  x = _mm_shuffle_epi8(
      x, _mm_loadu_si128(reinterpret_cast<const __m128i *>(right + n)));
  __m128i ok = _mm_cmpeq_epi8(
      _mm_min_epu8(
          x, _mm_load_si128(reinterpret_cast<const __m128i *>(splat.v[9].b))),
      x);
  x = _mm_maddubs_epi16(x, _mm_set1_epi16(10 + (1 << 8)));
  x = _mm_madd_epi16(x, _mm_set1_epi32(100 + (1 << 16)));
  x = _mm_packus_epi32(x, x);
  x = _mm_madd_epi16(x, _mm_set1_epi32(10000 + (1 << 16)));
  *v = static_cast<unsigned long long>(_mm_cvtsi128_si32(x)) * 100000000 +
       static_cast<unsigned>(_mm_extract_epi32(x, 1));
  return _mm_movemask_epi8(ok) == 0xffff;
}
#elif defined(__aarch64__)
// digits() with NEON, as digits16() above: the bytes less '0' moved right by
// 16 - n lanes (a table lookup, where an index past the vector gives 0), each
// 0 to 9, combined in pairs (times 10 and 1), fours, eights, each by a
// multiply and a widening add of neighbours.
inline bool digits16(const unsigned char *s, size_t n, unsigned long long *v) {
  static const unsigned char right[32] = {
      128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,
      128, 128, 128, 128, 128, 0,   1,   2,   3,   4,   5,
      6,   7,   8,   9,   10,  11,  12,  13,  14,  15};
  static const uint8_t ten[16] = {10, 1, 10, 1, 10, 1, 10, 1,
                                  10, 1, 10, 1, 10, 1, 10, 1};
  static const uint16_t hundred[8] = {100, 1, 100, 1, 100, 1, 100, 1};
  static const uint32_t myriad[4] = {10000, 1, 10000, 1};
  uint8x16_t x = vsubq_u8(vld1q_u8(s), vdupq_n_u8('0'));
  x = vqtbl1q_u8(x, vld1q_u8(right + n));
  const bool ok = vmaxvq_u8(x) <= 9;
  const uint16x8_t two = vpaddlq_u8(vmulq_u8(x, vld1q_u8(ten)));
  const uint32x4_t four = vpaddlq_u16(vmulq_u16(two, vld1q_u16(hundred)));
  const uint64x2_t eight = vpaddlq_u32(vmulq_u32(four, vld1q_u32(myriad)));
  *v = vgetq_lane_u64(eight, 0) * 100000000 + vgetq_lane_u64(eight, 1);
  return ok;
}
#endif

// The value *v of the n digits at s (1 to 16; 16 read): false if any is not.
inline bool digits(const unsigned char *s, size_t n, unsigned long long *v) {
#if defined(__x86_64__) || defined(__aarch64__)
  if constexpr (here != level::plain)
    return digits16(s, n, v);
#endif
  bool ok = true;
  *v = n <= 8 ? eight(s, n, &ok)
              : eight(s, n - 8, &ok) * 100000000 + eight(s + n - 8, 8, &ok);
  return ok;
}

#if defined(__x86_64__)
#define LOAD32(k) _mm256_load_si256(reinterpret_cast<const __m256i *>((k).b))

// digits16() of two numbers at once, one in each half of a 32-byte vector,
// each value then compared with hi there too.
inline bool digits32(const unsigned char *s, size_t n, const unsigned char *t,
                     size_t m, unsigned long long hi, unsigned long long *v,
                     unsigned long long *u) {
  __m256i x = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(t),
                                  reinterpret_cast<const __m128i *>(s));
  __m256i r = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(right + m),
                                  reinterpret_cast<const __m128i *>(right + n));
  x = _mm256_shuffle_epi8(_mm256_sub_epi8(x, LOAD32(splat.v[unsigned('0')])),
                          r);
  __m256i ok = _mm256_cmpeq_epi8(_mm256_min_epu8(x, LOAD32(splat.v[9])), x);
  x = _mm256_maddubs_epi16(x, _mm256_set1_epi16(10 + (1 << 8)));
  x = _mm256_madd_epi16(x, _mm256_set1_epi32(100 + (1 << 16)));
  x = _mm256_packus_epi32(x, x);
  x = _mm256_madd_epi16(x, _mm256_set1_epi32(10000 + (1 << 16)));
  // Word 0 of each half: the first eight digits and the last eight.
  x = _mm256_add_epi64(_mm256_mul_epu32(x, _mm256_set1_epi64x(100000000)),
                       _mm256_srli_epi64(x, 32));
  __m256i over = _mm256_cmpgt_epi64(
      x, hi == 0xffffffff ? LOAD32(below32)
                          : _mm256_set1_epi64x(static_cast<long long>(hi)));
  *v = static_cast<unsigned long long>(
      _mm_cvtsi128_si64(_mm256_castsi256_si128(x)));
  *u = static_cast<unsigned long long>(
      _mm_cvtsi128_si64(_mm256_extracti128_si256(x, 1)));
  return _mm256_movemask_epi8(_mm256_andnot_si256(over, ok)) == -1;
}
#endif

// The values *v and *u of the n digits at s and the m at t (1 to 16 each; 16
// read from each), each at most hi: false if any byte is no digit, or a value
// is over.
inline bool digits2(const unsigned char *s, size_t n, const unsigned char *t,
                    size_t m, unsigned long long hi, unsigned long long *v,
                    unsigned long long *u) {
#if defined(__x86_64__)
  if constexpr (here >= level::avx2)
    return digits32(s, n, t, m, hi, v, u);
#endif
  return digits(s, n, v) & digits(t, m, u) & (*v <= hi) & (*u <= hi);
}

// What the token and line readers share: the chunk, reading on, and the line
// of the marked byte (fixed when the chunk goes). A local of the loop beside
// its writer, both in registers; a call that may read on takes the writer.
class reader : once {
protected:
  chunk *const c = claimchunk();
  size_t at = 0;        // the next byte, or the token's first
  size_t mark = 0;      // the first byte of the token or line, while
  bool inside = false;  // it lies in chunk c;
  int64_t markline = 1; // else its line (1 before the first)

  // Reads on from byte 0 of the next chunk, classified for words or lines;
  // false at the end of the input.
  template <bool words> INLINED bool refill(out &w) {
    markline = line();
    inside = false;
    w.flush();
    classify<words>(c, readchunk());
    at = 0;
    return c->n > 0;
  }

public:
  INLINED int64_t line() const { return inside ? lineat(mark) : markline; }
};

// Writes w's answers and makes the diagnostic of case `item` on the line of
// the token or line r began last: fail(w, r, item).say(...).
INLINED failure fail(out &w, const reader &r, int64_t item) {
  w.flush();
  return {r.line(), item};
}

// Standard input as white-space separated tokens.
class tokens : public reader {
  size_t blk = 0;    // vector levels: the block of the starts in pend,
  uint64_t pend = 0; // those that next() has not handed out yet
  size_t from = 0;   // plain level: where next() goes on, in or after a token

  // Token starts in block k: not white space, after white space.
  INLINED uint64_t starts(size_t k) const {
    return ~c->ws[k + 1] & (c->ws[k + 1] << 1 | c->ws[k] >> 63);
  }

  // Makes next() look for tokens that begin at or after byte p.
  INLINED void seek(size_t p) {
    from = p;
    blk = p >> 6;
    bool masks = here != level::plain && blk < c->blocks;
    pend = masks ? starts(blk) & ~0ULL << (p & 63) : 0;
  }

  // The end of the token: its first white space, or c->n at the chunk's end.
  INLINED size_t end() {
    if constexpr (here == level::plain) {
      size_t p = at;
      while (!space(c->p[p]))
        p++;
      return from = p; // where next() may go on
    } else {
      size_t k = at >> 6;
      uint64_t m = c->ws[k + 1] & ~0ULL << (at & 63);
      while (!m)
        m = c->ws[++k + 1];
      return place(k, m);
    }
  }

  // The token as a number from lo to hi: got and *v, or why not. 1 to 16
  // digits within the chunk are read at once; any other token is taken whole
  // and read as strtonum(3) reads one: digits, after a sign where T has one.
  template <class T> INLINED numread num(out &w, T lo, T hi, T *v) {
    static_assert(sizeof(T) <= 4, "a token's value stops at 2^40");
    if (static_cast<long long>(hi) < 0 || lo > hi) // hi is compared unsigned
      misuse("num() takes bounds lo <= hi with hi >= 0");
    size_t e = end();
    unsigned long long x;
    // Digits are never below 0: where lo <= 0, only the compare with hi stays.
    if (e < c->n && e - at - 1 < 16 && digits(c->p + at, e - at, &x) &&
        (lo <= 0 || x >= static_cast<unsigned long long>(lo)) &&
        x <= static_cast<unsigned long long>(hi)) {
      *v = static_cast<T>(x);
      return numread::got;
    }
    const token &t = take(w); // its value stops beyond 2^40, outside any bound
    bool sign = static_cast<T>(-1) < 0 && (t.p[0] == '-' || t.p[0] == '+');
    if (t.digits == 0 || t.digits + sign != t.n)
      return numread::notnum;
    long long y = static_cast<long long>(t.val) * (t.p[0] == '-' ? -1 : 1);
    if (y < static_cast<long long>(lo) || y > static_cast<long long>(hi))
      return numread::range;
    *v = static_cast<T>(y);
    return numread::got;
  }

  // The first white space at or after byte p, or p + 57 or more where none
  // is in the 57 bytes from p: one load of the ws bits from p on.
  INLINED size_t endof(size_t p) const {
    uint64_t x;
    memcpy(&x, reinterpret_cast<const unsigned char *>(c->ws + 1) + p / 8, 8);
    return p + static_cast<size_t>(__builtin_ctzll(x >> (p & 7) | 1ULL << 56));
  }

public:
  // The next two tokens as numbers from lo (0 or more) to hi, where both are
  // of 1 to 16 digits and end in this chunk, as most pairs do, and `take` of
  // the two is true: true, the reader on the second. Otherwise false, and
  // nothing moved: next() and num() then take them one at a time, and tell
  // why. The two are read at once.
  template <class T, class F> INLINED bool two(T lo, T hi, T *a, T *b, F take) {
    static_assert(sizeof(T) <= 4, "a token's value stops at 2^40");
    if (static_cast<long long>(lo) < 0 || lo > hi)
      misuse("two() takes bounds 0 <= lo <= hi");
    size_t p1, e1, p2, e2;
    uint64_t m = pend;
    size_t k = blk;
    if constexpr (here == level::plain) {
      size_t p = from; // as next() goes on from there
      while (!space(c->p[p]))
        p++;
      while (p < c->n && space(c->p[p]))
        p++;
      for (p1 = e1 = p; !space(c->p[e1]);)
        e1++;
      for (p = e1; p < c->n && space(c->p[p]);)
        p++;
      for (p2 = e2 = p; !space(c->p[e2]);)
        e2++;
    } else {
      while (!m)
        if (++k < c->blocks)
          m = starts(k);
        else
          return false;
      p1 = place(k, m);
      m &= m - 1;
      while (!m)
        if (++k < c->blocks)
          m = starts(k);
        else
          return false;
      p2 = place(k, m);
      m &= m - 1;
      e1 = endof(p1);
      e2 = endof(p2);
    }
    unsigned long long x, y;
    size_t n1 = e1 - p1, n2 = e2 - p2; // 1 to 16 each, less 1 below 16
    const auto low = static_cast<unsigned long long>(lo);
    if (e2 >= c->n || ((n1 - 1) | (n2 - 1)) >= 16 ||
        !digits2(c->p + p1, n1, c->p + p2, n2,
                 static_cast<unsigned long long>(hi), &x, &y) ||
        (lo > 0 && (x < low || y < low)) ||
        !take(static_cast<T>(x), static_cast<T>(y)))
      return false;
    blk = k;
    pend = m;
    mark = at = p2;
    if constexpr (here == level::plain)
      from = p2;
    inside = true;
    *a = static_cast<T>(x);
    *b = static_cast<T>(y);
    return true;
  }

  template <class T> INLINED bool two(T lo, T hi, T *a, T *b) {
    return two(lo, hi, a, b, [](T, T) { return true; });
  }

  // Goes to the next token; false at the end of the input. The step is taking
  // the lowest bit of `pend`, which overlaps the work on the last one.
  INLINED bool next(out &w) {
    if constexpr (here == level::plain) {
      size_t p = from; // past the rest of the last token: the padding stops it
      while (!space(c->p[p]))
        p++;
      for (;;) {
        while (p < c->n && space(c->p[p]))
          p++;
        if (p < c->n)
          break;
        if (!refill<true>(w))
          return false;
        p = 0;
        if (!c->ws[0]) // the last chunk ended inside a token, which goes on
          while (!space(c->p[p]))
            p++;
      }
      mark = at = from = p;
      inside = true;
      return true;
    }
    while (!pend) {
      if (++blk < c->blocks)
        pend = starts(blk);
      else if (refill<true>(w))
        seek(0);
      else
        return false;
    }
    mark = at = place(blk, pend);
    inside = true;
    pend &= pend - 1;
    return true;
  }

  INLINED unsigned char first() const { return c->p[at]; }

  // Goes to each of the next k tokens, as next() would, while f of its first
  // byte is true: the count that f took. Fewer than k where f refused one,
  // the reader then on it, or where the input ended (*ended set). The place
  // is kept in locals and handed back once, where a call of next() a token
  // kept the reader in memory.
  template <class F> INLINED int firsts(out &w, int k, bool *ended, F f) {
    *ended = false;
    if constexpr (here == level::plain) {
      int i = 0;
      for (; i < k; i++) {
        if (!next(w)) {
          *ended = true;
          break;
        }
        if (!f(first()))
          break;
      }
      return i;
    } else {
      size_t b = blk;
      const unsigned char *last = c->p; // the last token met
      uint64_t m = pend;
      auto on = [&](bool met) { // on the last token met
        blk = b;
        pend = m;
        if (met) {
          mark = at = static_cast<size_t>(last - c->p);
          inside = true;
        }
      };
      for (int left = k;;) {
        // No call in this loop, which keeps its values in registers.
        const int before = left;
        const unsigned char *q = c->p + b * 64;
        for (; left > 0; left--) {
          // Two tokens of this block at a time, while it holds two.
          for (; left >= 2 && (m & (m - 1)); left -= 2) {
            last = q + __builtin_ctzll(m);
            m &= m - 1;
            if (!f(*last)) {
              on(true);
              return k - left;
            }
            last = q + __builtin_ctzll(m);
            m &= m - 1;
            if (!f(*last)) {
              on(true);
              return k - left + 1;
            }
          }
          if (left == 0)
            break;
          while (!m && ++b < c->blocks) {
            m = starts(b);
            q += 64;
          }
          if (!m)
            break;
          last = q + __builtin_ctzll(m);
          m &= m - 1;
          if (!f(*last)) {
            on(true);
            return k - left;
          }
        }
        on(left < before);
        if (left <= 0)
          return k;
        if (!refill<true>(w)) {
          *ended = true;
          return k - left;
        }
        seek(0);
        b = blk;
        m = pend;
      }
    }
  }

  // Reads the whole token, across chunks, into the chunk's `kept` and hands
  // it out; once taken (`at` past it), the same token again without reading.
  INLINED const token &take(out &w) {
    token &t = c->kept;
    if (space(c->p[at]))
      return t;
    t.n = t.digits = t.val = 0;
    for (;;) {
      size_t e = end();
      keep(t, c->p + at, e - at);
      at = e;
      if (e < c->n || !refill<true>(w))
        break;
    }
    seek(at);
    return t;
  }

  // The token as a number from lo to hi, the `what` of case `item`, or a stop.
  template <class T>
  INLINED T num(out &w, T lo, T hi, int64_t item, const char *what) {
    T v;
    numread r = num(w, lo, hi, &v);
    if (r == numread::got)
      return v;
    const quote q = quoted(take(w));
    const long long l = lo, h = hi;
    if (r == numread::notnum)
      fail(w, *this, item)
          .say("expected a %s from %lld to %lld, found \"%s\"", what, l, h,
               q.s);
    fail(w, *this, item)
        .say("\"%s\" is not a %s from %lld to %lld", q.s, what, l, h);
  }

  // The next token as an int, the `field` of case `item`, or a stop; false at
  // the end of the input.
  INLINED bool nextint(out &w, int64_t item, int *v, const char *field) {
    if (!next(w))
      return false;
    numread r = num(w, INT_MIN, INT_MAX, v);
    if (r == numread::got)
      return true;
    const quote q = quoted(take(w));
    if (r == numread::notnum)
      fail(w, *this, item)
          .say("expected an integer as the %s, found \"%s\"", field, q.s);
    fail(w, *this, item)
        .say("the %s \"%s\" is not a number from %d to %d", field, q.s, INT_MIN,
             INT_MAX);
  }
};

enum class ending { linefeed, zerobyte, cut, ended }; // a piece's end

// A piece of a line: n bytes at p (`readable` loadable past them), up to a
// line feed or zero byte (passed), the chunk's end, or the input's.
struct piece {
  const unsigned char *p;
  size_t n;
  ending end;
};

// Standard input as lines: open() begins one, next() hands out its pieces up
// to a line feed or zero byte, and skip() passes the rest after a zero byte.
// On Windows a line that ends in CR LF ends before the CR, as the C
// runtime's text mode reads it; elsewhere the CR is a byte of the line.
class lines : public reader {
  size_t lblk = 0;    // vector levels: the block of the line ends in lpend,
  uint64_t lpend = 0; // the line feeds and zero bytes at or after `at`
#ifdef _WIN32
  bool cr = false; // a CR that ended the chunk, held until the next byte
  static constexpr unsigned char crbyte[1 + readable] = {'\r'}; // a piece
#endif

  // Whether the input has ended, reading on at the end of the chunk.
  INLINED bool ended(out &w) {
    if (at < c->n)
      return false;
    bool end = !refill<false>(w);
    lblk = 0;
    lpend = c->nl[1] | c->nul[1]; // vector levels
    return end;
  }

  // The first line feed or zero byte at or after `at`, or c->n: on a vector
  // level one bit scan, as `at` only moves past the end found last.
  INLINED size_t lineend() {
    if constexpr (here == level::plain) {
      const unsigned char *s = c->p + at;
      auto l = static_cast<const unsigned char *>(memchr(s, '\n', c->n - at));
      size_t e = l ? static_cast<size_t>(l - c->p) : c->n;
      auto z = static_cast<const unsigned char *>(memchr(s, 0, e - at));
      return z ? static_cast<size_t>(z - c->p) : e;
    } else {
      while (!lpend) {
        if (lblk >= c->blocks) // the end word has been handed out
          return c->n;
        lblk++;
        lpend = c->nl[lblk + 1] | c->nul[lblk + 1];
      }
      size_t p = place(lblk, lpend);
      lpend &= lpend - 1;
      return p < c->n ? p : c->n;
    }
  }

public:
  // Begins a line; false when no byte is left.
  INLINED bool open(out &w) {
    if (ended(w))
      return false;
    mark = at;
    inside = true;
    return true;
  }

  INLINED piece next(out &w) {
#ifdef _WIN32
    if (cr) { // a byte of the line, unless a line feed follows
      cr = false;
      if (ended(w) || c->p[at] != '\n')
        return {crbyte, 1, ending::cut};
    }
#endif
    if (ended(w))
      return {c->p, 0, ending::ended};
    size_t e = lineend();
    piece s{c->p + at, e - at, ending::cut};
    if (e < c->n)
      s.end = c->p[e] == '\n' ? ending::linefeed : ending::zerobyte;
    at = e + (e < c->n); // past the line feed or zero byte
#ifdef _WIN32
    if (s.n > 0 && s.p[s.n - 1] == '\r' && s.end != ending::zerobyte) {
      s.n--;
      cr = s.end == ending::cut; // else the line ends here, before the CR
    }
#endif
    return s;
  }

  // Passes the rest of the line, up to its line feed or the input's end.
  INLINED void skip(out &w) {
    for (ending e = next(w).end; e == ending::cut || e == ending::zerobyte;)
      e = next(w).end;
  }
};

LEVEL_END
