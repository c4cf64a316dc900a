// Numbers from the digits of a token: eight at once in a word, and on a
// vector level sixteen at once, or two tokens' at once.
#pragma once

#include "chunk.hpp"

enum class numread { got, notnum, range }; // a token as a number, or why not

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
  const bool a = digits(s, n, v), b = digits(t, m, u); // both, no branch
  return a & b & (*v <= hi) & (*u <= hi);
}

LEVEL_END
