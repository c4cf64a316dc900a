// bitxor: the sum of two unsigned 32-bit numbers with every carry dropped,
// which is their bitwise exclusive or, worked out on arrays of binary digits.
#include "read.hpp"

LEVEL_BEGIN
namespace {

// bit.mask[k] is the bit of a number that digit k of its array holds, and
// bit.shift[k] how far down it lies. The masks are a table, not a running
// shift, so that each loop over the digits can work on several at once.
struct masks {
  unsigned mask[32];
  alignas(32) int shift[32];
  alignas(32) int down[32]; // -shift[k]: NEON shifts right by a negative
  alignas(32) int one[8];   // the low bit of each of eight digits
  constexpr masks() : mask(), shift(), down(), one() {
    for (int k = 0; k < 32; k++) {
      mask[k] = 0x80000000u >> k;
      shift[k] = 31 - k;
      down[k] = k - 31;
    }
    for (int &x : one)
      x = 1;
  }
};
constexpr masks bit;

#if defined(__x86_64__)
// Eight digits of an array as one vector, and back.
#define EIGHT(bin) _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bin))
#define PUT(bin, v) _mm256_storeu_si256(reinterpret_cast<__m256i *>(bin), v)
#endif

// Spreads x over bin[0..31], the most significant bit in bin[0]. Eight
// digits at a time on the vector unit: x shifted down by each one's place.
void itobin(unsigned x, int *bin) {
#if defined(__x86_64__)
  if constexpr (here >= level::avx2) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(x));
    for (int k = 0; k < 32; k += 8)
      PUT(bin + k, _mm256_and_si256(_mm256_srlv_epi32(v, EIGHT(bit.shift + k)),
                                    EIGHT(bit.one)));
    return;
  }
#elif defined(__aarch64__)
  if constexpr (here != level::plain) { // four digits at a time
    const uint32x4_t v = vdupq_n_u32(x), one = vdupq_n_u32(1);
    for (int k = 0; k < 32; k += 4)
      vst1q_s32(bin + k,
                vreinterpretq_s32_u32(vandq_u32(
                    vshlq_u32(v, vld1q_s32(bit.down + k)), one)));
    return;
  }
#endif
  for (int k = 0; k < 32; k++)
    bin[k] = (x & bit.mask[k]) != 0;
}

// Each digit of res is 1 where the digits of bin1 and bin2 differ.
void mkres(const int *bin1, const int *bin2, int *res) {
#if defined(__x86_64__)
  if constexpr (here >= level::avx2) {
    for (int k = 0; k < 32; k += 8)
      PUT(res + k, _mm256_xor_si256(EIGHT(bin1 + k), EIGHT(bin2 + k)));
    return;
  }
#elif defined(__aarch64__)
  if constexpr (here != level::plain) {
    for (int k = 0; k < 32; k += 4)
      vst1q_s32(res + k, veorq_s32(vld1q_s32(bin1 + k), vld1q_s32(bin2 + k)));
    return;
  }
#endif
  for (int k = 0; k < 32; k++)
    res[k] = bin1[k] ^ bin2[k];
}

// Folds bin[0..31] back into the number that itobin spread. On the vector
// unit the 32 digits are packed into bytes, which a shuffle puts in the
// order of their bits, digit 31 first, and whose low bits, moved to the top
// of each byte, a move mask gathers.
unsigned creatnum(const int *bin) {
#if defined(__x86_64__)
  if constexpr (here >= level::avx2) {
    // Packing gives 64-bit words of bytes: digits 0-3 and 8-11, 16-19 and
    // 24-27, 4-7 and 12-15, 20-23 and 28-31. Words 1 and 3 hold 16 to 31,
    // and 0 and 2 hold 0 to 15, which the shuffle turns round.
    __m256i x = _mm256_packs_epi16(
        _mm256_packs_epi32(EIGHT(bin), EIGHT(bin + 8)),
        _mm256_packs_epi32(EIGHT(bin + 16), EIGHT(bin + 24)));
    x = _mm256_permute4x64_epi64(x, 1 | 3 << 2 | 0 << 4 | 2 << 6);
    x = _mm256_shuffle_epi8(x, _mm256_setr_epi8(15, 14, 13, 12, 7, 6, 5, 4, 11,
                                                10, 9, 8, 3, 2, 1, 0, 15, 14,
                                                13, 12, 7, 6, 5, 4, 11, 10, 9,
                                                8, 3, 2, 1, 0));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_slli_epi16(x, 7)));
  }
#elif defined(__aarch64__)
  // With NEON, each digit moved up to its place, four at a time, and the
  // places added, which no two digits share.
  if constexpr (here != level::plain) {
    uint32x4_t x = vdupq_n_u32(0);
    for (int k = 0; k < 32; k += 4)
      x = vorrq_u32(x, vshlq_u32(vreinterpretq_u32_s32(vld1q_s32(bin + k)),
                                 vld1q_s32(bit.shift + k)));
    return vaddvq_u32(x);
  }
#endif
  unsigned x = 0;
  for (int k = 0; k < 32; k++)
    x |= bin[k] ? bit.mask[k] : 0;
  return x;
}

// The loop over the pairs. It is built for each vector level, so that the
// loops over 32 digits run on the widest unit. Each pair's answer is held
// back until the next pair is read: its digits are then worked out while that
// pair is, instead of after it. The two numbers of most pairs are read at
// once; the others one at a time.
int loop() {
  tokens in;
  out w;
  int bin1[32], bin2[32], res[32];
  for (int64_t item = 1;; item++) {
    unsigned num1, num2;
    if (!in.two(0u, 0xffffffffu, &num1, &num2)) {
      if (!in.next(w))
        break;
      num1 = in.num(w, 0u, 0xffffffffu, item, "number");
      if (!in.next(w))
        fail(w, in, item).say("input ends before the second number");
      num2 = in.num(w, 0u, 0xffffffffu, item, "number");
    }
    itobin(num1, bin1);
    itobin(num2, bin2);
    mkres(bin1, bin2, res);
    w.hold(creatnum(res));
  }
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: bitxor < numbers
Reads unsigned 32-bit numbers, 0 to 4294967295 in decimal digits alone, in
pairs across any white space, and prints for each pair their sum with every
carry dropped, which is their bitwise exclusive or, as a number on a line.
A number out of range, a sign, or an odd count of numbers is an error, which
stops the program with status 1.
Example: echo '5 3  10 12' | bitxor   prints 6 and 6.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "bitxor", "pair", help));
}
#endif
