// bitxor: the sum of two unsigned 32-bit numbers with every carry dropped,
// which is their bitwise exclusive or, worked out on arrays of binary digits.
#include "scan.hpp"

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
KERNEL void itobin(unsigned x, int *bin) {
  for (int k = 0; k < 32; k++)
    bin[k] = (x & bit.mask[k]) != 0;
}

// Each digit of res is 1 where the digits of bin1 and bin2 differ.
KERNEL void mkres(const int *bin1, const int *bin2, int *res) {
  for (int k = 0; k < 32; k++)
    res[k] = bin1[k] ^ bin2[k];
}

// Folds bin[0..31] back into the number that itobin spread.
KERNEL unsigned creatnum(const int *bin) {
  unsigned x = 0;
  for (int k = 0; k < 32; k++)
    x |= bin[k] ? bit.mask[k] : 0;
  return x;
}

// Reads the next white-space separated token as an unsigned 32-bit number.
// Most are read at once; any other token (one that runs into the next chunk,
// has thousands of leading zeros or is no number) is read in pieces, the way
// a diagnostic wants it.
template <int L> KERNEL int readnum(unsigned *v) {
  if (!next<L>())
    return none;
  unsigned long long x;
  if (number<L>(&x) && x <= 0xffffffff) {
    *v = static_cast<unsigned>(x);
    return got;
  }
  keeptok();
  if (tokdigits != toklen)
    return notnum;
  if (tokval > 0xffffffff)
    return toolarge;
  *v = static_cast<unsigned>(tokval);
  return got;
}

KERNEL void expect(int r) {
  if (r == none)
    fail(startline(), "input ends before the second number");
  if (r == notnum)
    fail(tokline, "expected a number from 0 to 4294967295, found \"%s\"",
         quoted());
  if (r == toolarge)
    fail(tokline, "\"%s\" is not a number from 0 to 4294967295", quoted());
}

const char help[] = R"(usage: bitxor < numbers
Reads unsigned 32-bit numbers (0 to 4294967295) in pairs and prints for each
pair their sum with every carry dropped, which is their bitwise exclusive or,
as an unsigned decimal number on a line.
Example: echo '5 3  10 12' | bitxor   prints 6 and 6.
)";

// The answer of the last pair, held back until the next pair is read: its
// digits are then worked out while that pair is, instead of after it.
unsigned due;
bool held;

void writedue() {
  if (held) {
    held = false;
    outu(due, '\n');
  }
}

// The loop over the pairs. It is compiled once for each vector level (the
// wrappers below), so that the loops over 32 digits run on the widest unit.
template <int L> KERNEL void loop() {
  // Set, though never read unset: GCC 11 cannot see that expect() stops the
  // program on every pair whose numbers were not read.
  unsigned num1 = 0, num2 = 0;
  int bin1[32], bin2[32], res[32];
  int r;
  for (item = 1; (r = readnum<L>(&num1)) != none; item++) {
    int r2 = r == got ? readnum<L>(&num2) : r;
    writedue(); // before any diagnostic of this pair
    expect(r);
    expect(r2);
    itobin(num1, bin1);
    itobin(num2, bin2);
    mkres(bin1, bin2, res);
    due = creatnum(res);
    held = true;
  }
}

// The loop for each level, for main() to pick one.
PER_LEVEL(loop);

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "bitxor", "pair", help);
  heldback = writedue; // also before every wait for input
  loops[level()]();
  return finish();
}
