// bitxor: the sum of two unsigned 32-bit numbers with every carry dropped,
// which is their bitwise exclusive or, worked out on arrays of binary digits.
#include "read.hpp"

LEVEL_BEGIN
namespace {

// bit.mask[k] is the bit of a number that digit k of its array holds. The
// masks are a table, not a running shift, so that each loop over the digits
// can work on several at once.
struct masks {
  unsigned mask[32];
  constexpr masks() : mask() {
    for (int k = 0; k < 32; k++)
      mask[k] = 0x80000000u >> k;
  }
};
constexpr masks bit;

// Spreads x over bin[0..31], the most significant bit in bin[0].
void itobin(unsigned x, int *bin) {
  for (int k = 0; k < 32; k++)
    bin[k] = (x & bit.mask[k]) != 0;
}

// Each digit of res is 1 where the digits of bin1 and bin2 differ.
void mkres(const int *bin1, const int *bin2, int *res) {
  for (int k = 0; k < 32; k++)
    res[k] = bin1[k] ^ bin2[k];
}

// Folds bin[0..31] back into the number that itobin spread.
unsigned creatnum(const int *bin) {
  unsigned x = 0;
  for (int k = 0; k < 32; k++)
    x |= bin[k] ? bit.mask[k] : 0;
  return x;
}

// The loop over the pairs. It is built for each vector level, so that the
// loops over 32 digits run on the widest unit. Each pair's answer is held
// back until the next pair is read: its digits are then worked out while that
// pair is, instead of after it.
int loop() {
  tokens in;
  out w;
  int bin1[32], bin2[32], res[32];
  for (int64_t item = 1; in.next(w); item++) {
    unsigned num1 = in.num(w, 0u, 0xffffffffu, item, "number");
    if (!in.next(w))
      fail(w, in, item).say("input ends before the second number");
    unsigned num2 = in.num(w, 0u, 0xffffffffu, item, "number");
    itobin(num1, bin1);
    itobin(num2, bin2);
    mkres(bin1, bin2, res);
    w.hold(creatnum(res));
  }
  return w.flush();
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
