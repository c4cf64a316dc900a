// Standard output: answers are made in a block, handed to stdio when it
// fills, written out before each wait for input and at the end, and checked.
#pragma once

#include <cstdint>
#include <cstring>

#include "level.hpp"

// The block, its size, the most a writer writes at once, and the bytes that
// outl() moves at once from a line of outrows (below).
const size_t osize = 1 << 16, oroom = 64, outlreach = 16;
extern char oblock[osize];

// Hands the block up to o to stdio, the held answer `due` written first where
// `held`, and returns its start; a failed write stops the program. By value:
// the writer's address would keep it in memory.
char *ohand(char *o, bool held = false, unsigned due = 0);
int closeout();          // flushes and checks standard output: main's 0
const char *&progname(); // which every diagnostic begins with

// For the readers' and the writer's calls: a call keeps the object in memory.
#define INLINED __attribute__((always_inline)) inline
#define INLINED_LAMBDA __attribute__((always_inline)) // after its parameters

// A line for outl(): n bytes, at most outlreach, with outlreach bytes
// readable from its start. Only outrows makes one, from a row of its own.
// Inlined early, as the writer's calls are: else the loops that write lines
// are built otherwise.
class outline {
  const char *p;
  size_t len;
  INLINED constexpr outline(const char *s, size_t n) : p(s), len(n) {}
  template <size_t, size_t> friend struct outrows;

public:
  INLINED constexpr const char *bytes() const { return p; }
  INLINED constexpr size_t size() const { return len; }
};

// R lines of texts for outl(), of C bytes each, and after them the rows
// that the reach of the last one runs into, so that each of the R has
// outlreach bytes readable.
template <size_t R, size_t C> struct outrows {
  char row[R + (outlreach - 1) / C][C];
  // Row k (below R) as a line of n bytes.
  INLINED constexpr outline line(size_t k, size_t n) const {
    return {row[k], n};
  }
};

// Not copied: a copy would write what the original writes, or lose it.
struct once {
  once() = default;
  once(const once &) = delete;
  once &operator=(const once &) = delete;
};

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
struct out : once {  // one a loop
  char *o = oblock;  // the next free byte (handed over past osize - oroom)
  bool held = false; // whether an answer is held back,
  unsigned due = 0;  // and which

  INLINED void outc(char c) {
    if (o > oblock + osize - oroom)
      o = ohand(o);
    *o++ = c;
  }

  // The line s in one move of outlreach bytes (the bytes past the line are
  // overwritten later). A longer line goes by outc(): a test of its length
  // here would be a branch for each line.
  INLINED void outl(outline s) {
    if (o > oblock + osize - oroom)
      o = ohand(o);
    memcpy(o, s.bytes(), outlreach);
    o += s.size();
  }

  // v in decimal, then `end` unless 0, with no loop: the last eight digits
  // from quads, leading zeros shifted out (all but the last, for 0); the first
  // two from a quad's end.
  // Whole words are stored; the divisions are exact multiplies.
  INLINED void outu(unsigned v, char end = 0) {
    if (o > oblock + osize - oroom)
      o = ohand(o);
    auto hi = static_cast<unsigned>(v * 1441151881ULL >> 57);
    unsigned lo = v - hi * 100000000;
    auto mid = static_cast<unsigned>(lo * 109951163ULL >> 40);
    uint32_t a, b;
    memcpy(&a, quads.d + 4 * mid, 4);
    memcpy(&b, quads.d + 4 * (lo - mid * 10000), 4);
    constexpr bool le = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    uint64_t x = le ? a | uint64_t(b) << 32 : uint64_t(a) << 32 | b;
    char *p = o;
    if (hi == 0) { // the leading zeros: the first bytes in memory that are '0'
      uint64_t d = x ^ 0x3030303030303030;
      int zeros =
          (le ? __builtin_ctzll(d | 1ULL << 56) : __builtin_clzll(d | 255)) / 8;
      x = le ? x >> 8 * zeros : x << 8 * zeros;
      o += 8 - zeros;
    } else {
      size_t two = hi >= 10; // one digit or two
      memcpy(p, quads.d + 4 * hi + 3 - two, 2);
      p += 1 + two;
      o += 9 + two;
    }
    memcpy(p, &x, 8);
    if (end) // a byte to follow, such as the line feed
      *o++ = end;
  }

  // Every answer out to the kernel, the held one last, by ohand() (out of
  // line: inlined at each wait, it took bitxor longer), and standard output
  // checked: before each wait.
  INLINED void flush() {
    o = ohand(o, held, due);
    held = false;
    closeout();
  }

  // At the end of the input: flush(), and main's status, 0 (a failed write
  // has stopped the program).
  INLINED int finish() {
    flush();
    return 0;
  }

  // Holds back the answer v, a number on a line, and writes the one held
  // before, so that an answer is worked out while the next case is read.
  INLINED void hold(unsigned v) {
    if (held)
      outu(due, '\n');
    held = true;
    due = v;
  }
};

LEVEL_END
