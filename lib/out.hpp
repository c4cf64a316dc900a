// Standard output: answers are made in a block, handed to stdio when it
// fills, written out before each wait for input and at the end, and checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "level.hpp"

// The block, its size, the most a writer writes at once, and the bytes that
// outl() reads from its source, which must have them readable.
char *oblock();
const size_t osize = 1 << 16, oroom = 64, outlreach = 16;

// Hands the block up to o to stdio and returns its start; a failed write
// stops the program. A value, as the writer's address would keep it from
// registers.
char *ohand(char *o);
int closeout();                // flushes and checks standard output: main's 0
[[noreturn]] void writefail(); // stops with the failed write's errno
const char *&progname();       // which every diagnostic begins with

// "0000" to "9999", so that numbers are written four digits at a time.
struct digitquads {
  char d[40000];
  constexpr digitquads() : d() {
    for (int i = 0; i < 10000; i++)
      for (int k = 3, v = i; k >= 0; k--, v /= 10)
        d[4 * i + k] = static_cast<char>('0' + v % 10);
  }
};
inline constexpr digitquads quads;

LEVEL_BEGIN

// Where a loop writes its answers, its position in a register.
struct out {
  char *o = oblock();            // the next free byte of the block
  char *lim = o + osize - oroom; // o beyond this: hand the block over
  bool held = false;             // whether an answer is held back,
  unsigned due = 0;              // and which

  out() = default; // one writer a loop, which is not copied
  out(const out &) = delete;
  out &operator=(const out &) = delete;

  void outc(char c) {
    if (o > lim)
      o = ohand(o);
    *o++ = c;
  }

  // The line s of n bytes, at most outlreach, in one move of outlreach bytes
  // (the bytes past the line are overwritten later). A longer line goes by
  // outc(): a test of n here costs 2% of treekids' instructions.
  void outl(const char *s, size_t n) {
    if (o > lim)
      o = ohand(o);
    memcpy(o, s, outlreach);
    o += n;
  }

  // v in decimal, then `end` unless 0, with no loop: the last eight digits
  // from quads, leading zeros shifted out (all but the last, for 0); the first
  // two from a quad's end.
  // Whole words are stored; the divisions are exact multiplies.
  void outu(unsigned v, char end = 0) {
    if (o > lim)
      o = ohand(o);
    auto hi = static_cast<unsigned>(v * 1441151881ULL >> 57);
    unsigned lo = v - hi * 100000000;
    auto mid = static_cast<unsigned>(lo * 109951163ULL >> 40);
    uint32_t a, b;
    memcpy(&a, quads.d + 4 * mid, 4);
    memcpy(&b, quads.d + 4 * (lo - mid * 10000), 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ // the first digit in the low byte
    a = __builtin_bswap32(a);
    b = __builtin_bswap32(b);
#endif
    uint64_t x = a | uint64_t(b) << 32;
    char *p = o;
    if (hi == 0) { // the leading zeros are the low bytes that hold '0'
      int zeros = __builtin_ctzll((x ^ 0x3030303030303030) | 1ULL << 56) / 8;
      x >>= 8 * zeros;
      o += 8 - zeros;
    } else {
      size_t two = hi >= 10; // one digit or two
      memcpy(p, quads.d + 4 * hi + 3 - two, 2);
      p += 1 + two;
      o += 9 + two;
    }
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    x = __builtin_bswap64(x);
#endif
    memcpy(p, &x, 8);
    if (end) // a byte to follow, such as the line feed
      *o++ = end;
  }

  // Writes the answers so far, then the one held back, out to the kernel:
  // before every wait for input.
  void flush() {
    if (held)
      outu(due, '\n');
    held = false;
    o = ohand(o);
    closeout();
  }

  // Holds back the answer v, a number on a line, and writes the one held
  // before, so that an answer is worked out while the next case is read.
  void hold(unsigned v) {
    if (held)
      outu(due, '\n');
    held = true;
    due = v;
  }

  // Writes the answers left and checks standard output: main's 0.
  int finish() {
    flush();
    return closeout();
  }
};

LEVEL_END
