// What every filter of the suite needs alike: its name and arguments, the
// diagnostics, standard input in chunks with line numbers, the token last
// read, numbers within bounds, and standard output, flushed and checked.
// What runs once per byte is inline here; the rest is in util.cpp.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The program's name, its word for one case ("query", "pair", "case"), and
// the case being read, counted from 1, which the program keeps up to date.
extern const char *prog;
extern const char *unit;
extern long item;

// Takes the program's name, its word for a case and its --help text, and
// deals with the arguments: --help or --version alone print and exit 0;
// anything else exits 2 with one line on standard error.
void setup(int argc, char **argv, const char *name, const char *word,
           const char *help);

// Stops on input that cannot be answered: the answers due go out first, then
// "NAME: line AT: UNIT N: WHAT" on standard error, and exit status 1.
[[noreturn]] void fail(long at, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

// Stops on a failed write to standard output, with the failed call's errno.
[[noreturn]] void writefail();

// Flushes standard output and checks it: returns main's 0, or stops with a
// write error.
int finish();

// Reads into `to` what standard input hands over next, at most `size`
// bytes; 0 at its end. One read() each, not fread(), which would wait for a
// full buffer; and the answers made so far are written out to standard
// output (flushed, not only handed to stdio) before it waits, so that each
// case is answered as soon as it is read, at a terminal or over a pipe. A
// failed read stops the program with its errno.
size_t readin(void *to, size_t size);

// Standard input, one chunk at a time: ip is the next byte, iend the end of
// the chunk, and *iend is always a space, so that a scan for white space
// needs no bounds test.
extern unsigned char ibuf[(1 << 16) + 1];
extern const unsigned char *ip, *iend;

// Reads the next chunk; false at the end of the input.
bool refill();

// The next byte of standard input, or EOF.
inline int getb() { return ip < iend || refill() ? *ip++ : EOF; }

// White space: ' ', \t, \n, \v, \f, \r. Most bytes are above ' ', so that
// test comes first.
inline bool space(int c) {
  return c <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r'));
}

// Lines are counted as their line feeds are read, which costs next to
// nothing: every reader that takes a line feed adds it to `line`, the number
// of the line being read, counted from 1. mark() notes the line on which a
// token begins, in `tokline`; a diagnostic for input that ends inside a case
// names that line, where the case's last token stands.
extern long line;
extern long tokline;
inline void mark() { tokline = line; }

// Skips white space; returns the byte after it, or EOF.
inline int skipspace() {
  int c;
  long feeds = 0; // counted apart from `line`, in a register
  do {
    c = getb();
    feeds += c == '\n';
  } while (space(c));
  line += feeds;
  return c;
}

// The first bytes of the token last read, its whole length, and as much as
// a number needs: how many of its bytes are digits, and their value (which
// stops growing once it is beyond any bound a caller gives).
extern unsigned char tok[24];
extern size_t toklen;
extern size_t tokdigits;
extern unsigned long long tokval;

inline void keep(int c) {
  if (toklen < sizeof tok)
    tok[toklen] = static_cast<unsigned char>(c);
  toklen++;
}

inline void keepn(const unsigned char *s, size_t n) {
  if (toklen < sizeof tok)
    memcpy(tok + toklen, s, n < sizeof tok - toklen ? n : sizeof tok - toklen);
  toklen += n;
}

// The token last read, for a diagnostic: non-printable bytes and " \ as
// \xHH, and "..." when it is longer than what was kept.
const char *quoted();

// Reads the next white-space separated token and marks it; false at the end
// of the input.
inline bool token() {
  int c = skipspace();
  if (c == EOF)
    return false;
  mark();
  toklen = tokdigits = 0;
  tokval = 0;
  for (; c != EOF && !space(c); c = getb()) {
    keep(c);
    unsigned d = static_cast<unsigned>(c - '0');
    if (d <= 9) {
      tokdigits++;
      if (tokval < 1ULL << 40)
        tokval = tokval * 10 + d;
    }
  }
  line += c == '\n';
  return true;
}

// What reading a number gave.
enum { got, none, notnum, toosmall, toolarge };

// The token last read as a number from lo to hi, which lie within 2^40 of
// 0, the way strtonum(3) takes one: decimal digits with an optional sign in
// front. Returns got and sets *v, or says why not.
inline int tonum(long long lo, long long hi, long long *v) {
  bool sign = tok[0] == '-' || tok[0] == '+';
  if (tokdigits == 0 || tokdigits + sign != toklen)
    return notnum;
  long long x = static_cast<long long>(tokval);
  if (tok[0] == '-')
    x = -x;
  if (x < lo)
    return toosmall;
  if (x > hi)
    return toolarge;
  *v = x;
  return got;
}

// Stops on a token that tonum() did not take as an int (reason r), the
// `field` of a case.
[[noreturn]] void notint(int r, const char *field);

// Reads the next token as an int, the `field` of a case; false at the end of
// the input. A token that is no int stops the program.
inline bool readint(int *v, const char *field) {
  if (!token())
    return false;
  long long x;
  int r = tonum(INT_MIN, INT_MAX, &x);
  if (r != got)
    notint(r, field);
  *v = static_cast<int>(x);
  return true;
}

// Standard output: answers are made in obuf and handed to stdio in blocks.
extern char obuf[1 << 16];
extern size_t oused;

// Hands the answers made so far to stdio.
void oflush();

// Writes an answer that the program has worked out but holds back, when it
// holds one (bitxor writes a pair's answer after it has read the next pair,
// so that the processor works on both at once): set by the program, called
// before every wait for input, before a diagnostic and at the end, so that
// the answers still come out whole, in order and in time.
extern void (*heldback)();

inline __attribute__((always_inline)) void outc(char c) {
  if (oused == sizeof obuf)
    oflush();
  obuf[oused++] = c;
}

// The line s of n bytes (n at most 16), in one move of 16 bytes from s, of
// which the bytes past the line are overwritten later.
inline __attribute__((always_inline)) void outl(const char *s, size_t n) {
  if (oused > sizeof obuf - 16)
    oflush();
  memcpy(obuf + oused, s, 16);
  oused += n;
}

// "00" to "99", so that numbers are written two digits at a time.
struct digitpairs {
  char d[200];
  constexpr digitpairs() : d() {
    for (int i = 0; i < 100; i++) {
      d[2 * i] = static_cast<char>('0' + i / 10);
      d[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr digitpairs pairs;

// The number of decimal digits of v, from the count of its binary digits:
// 1233 / 4096 is just above log10(2), which gives the count or one more.
inline int decimals(unsigned v) {
  static const unsigned ten[10] = {0,         10,        100,     1000,
                                   10000,     100000,    1000000, 10000000,
                                   100000000, 1000000000};
  int t = (32 - __builtin_clz(v | 1)) * 1233 >> 12;
  return t + (v >= ten[t]);
}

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

// v in decimal, without a sign or leading zeros, with no loop over its
// digits, and then `end` unless it is 0: the last eight digits come from the
// table of quads, and below 10^8 the leading zeros are shifted out; above, the
// first one or two digits come from the table of pairs. Whole words are stored:
// the bytes past the number are overwritten later. v / 10^8 and lo / 10^4 are
// written as multiplies (exact for every value), which GCC would turn into a
// slow division instruction in some loops.
inline __attribute__((always_inline)) void outu(unsigned v, char end = 0) {
  if (oused > sizeof obuf - 11)
    oflush();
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
  char *o = obuf + oused;
  if (hi == 0) {
    int n = decimals(v);
    x >>= 8 * (8 - n);
    oused += static_cast<size_t>(n);
  } else {
    size_t two = hi >= 10; // one digit or two
    memcpy(o, pairs.d + 2 * hi + 1 - two, 2);
    o += 1 + two;
    oused += 9 + two;
  }
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  memcpy(o, &x, 8);
  if (end) // a byte to follow, such as the line feed
    obuf[oused++] = end;
}
