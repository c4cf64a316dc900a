// Standard input for readers of white-space separated tokens or of lines, at
// the speed of memory. Each chunk that read() hands over (64 KiB at most) is
// classified 64 bytes at a time by a vector kernel (see vec.hpp) into bit
// masks: bit i of the masks' word k stands for byte 64k + i of the chunk. A
// reader then finds the next token's start, its end or the next line feed
// with one bit scan, and lines are counted only for a diagnostic. On the
// plain level (no vector unit) the same readers go over the bytes instead.
#pragma once

#include <cstdint>

#include "util.hpp"
#include "vec.hpp"

#if VECTOR_LEVELS
#include <immintrin.h>
#endif

// The chunk: bytes [0, slen) of sbuf, then 64 bytes of ' ' (so that 16 bytes
// can be loaded from any byte of the chunk). `at` is the next byte to look
// at. A reader may change the bytes it has passed.
extern unsigned char sbuf[];
extern size_t at, slen;

// The masks: ws[k + 1] marks white space (space() of util.hpp), ws[0] in its
// top bit the byte before the chunk; nl[k] marks line feeds, nul[k] zero
// bytes. One more word after the chunk's last block has bit 0 set in each,
// which ends every scan there.
extern uint64_t ws[], nl[], nul[];

// Reads the next chunk and classifies it with the kernel of `level`; false
// at the end of the input. The tokens' lines are kept for diagnostics.
bool fill(int level);

// The same, with the kernel of the program's own level: inline, so that a
// test-only build forced to one level (FORCE_LEVEL) runs that level. It also
// sets the reading positions below for the chunk's start.
static inline bool chunk();

// The line on which the token found last by next() begins.
long startline();

// Where next() found the last token, in the chunk, for startline().
extern size_t tstart;

// Token starts in block k: bytes that are not white space, after one that is.
KERNEL uint64_t starts(size_t k) {
  return ~ws[k + 1] & (ws[k + 1] << 1 | ws[k] >> 63);
}

// Byte i of block k.
KERNEL size_t place(size_t k, uint64_t m) {
  return k * 64 + static_cast<size_t>(__builtin_ctzll(m));
}

// The reading position for tokens: the starts in block `blk` that next() has
// not handed out yet. Taking the lowest bit of `pend` is next()'s only step
// from one token to the next, so that the next token is found while the last
// one is still being worked on.
// They are static, each program's own: fill() and keeptok() in scan.cpp
// cannot change them, so that the compiler may keep them in registers in a
// loop that calls those, and the inline functions here set them after each.
extern size_t used;
static size_t blk;
static uint64_t pend;

// The plain level makes no masks: its readers go over the bytes themselves,
// as fast as a loop that only compares each byte can, and count the line
// feeds between tokens as they pass them. There, next() goes on from `from`,
// passing first the rest of a token unless `edge` says that `from` is where
// one may begin; `pline` is the line of byte `from`.
extern int lv; // the level of the chunk being read
extern size_t from;
extern bool edge;
extern long pline, tline;

static inline bool plainnext() {
  size_t p = from;
  for (;;) {
    if (!edge)
      while (!space(sbuf[p])) // the padding stops this
        p++;
    long feeds = 0;
    for (; p < slen && space(sbuf[p]); p++)
      feeds += sbuf[p] == '\n';
    pline += feeds;
    if (p < slen)
      break;
    if (!chunk()) // which sets `edge` from the chunk's last byte
      return false;
    p = 0;
  }
  at = from = p;
  edge = false;
  tline = pline;
  return true;
}

// Moves `at` to the first byte of the next token, reading on as needed; false
// at the end of the input. The rest of the token is passed over: the next
// call finds the token after it. L is the level of the caller's loop, which
// is the level of every chunk (see vec.hpp): the plain loop never reaches the
// masks, and the others never call plainnext(), which leaves the reading
// position in registers.
template <int L> static KERNEL bool next() {
  if constexpr (L == plain)
    return plainnext();
  while (!pend) {
    if (++blk < used)
      pend = starts(blk);
    else if (!chunk())
      return false;
  }
  at = place(blk, pend);
  pend &= pend - 1;
  tstart = at;
  return true;
}

// Makes next() look for tokens that begin at or after byte p of the chunk.
static KERNEL void seek(size_t p) {
  blk = p >> 6;
  pend = blk < used ? starts(blk) & ~0ULL << (p & 63) : 0;
  from = p;
  edge = p == 0 ? ws[0] != 0 : space(sbuf[p - 1]);
}

// The end of the token at `at` within the chunk: its first white space, or
// slen when it reaches the chunk's end. L is the caller's level where it is
// known (see next()), or -1.
template <int L = -1> KERNEL size_t tokend() {
  if (L == plain || (L < 0 && lv == plain)) {
    size_t p = at;
    while (!space(sbuf[p]))
      p++;
    return from = p; // where next() may go on
  }
  size_t k = at >> 6;
  uint64_t m = ws[k + 1] & ~0ULL << (at & 63);
  while (!m)
    m = ws[++k + 1];
  return place(k, m);
}

// The first line feed at or after `at`, or with `zero` the first line feed
// or zero byte; slen when there is none in the chunk.
KERNEL size_t find(bool zero) {
  if (lv == plain) {
    const void *l = memchr(sbuf + at, '\n', slen - at);
    size_t e =
        l ? static_cast<size_t>(static_cast<const unsigned char *>(l) - sbuf)
          : slen;
    const void *z = zero ? memchr(sbuf + at, 0, e - at) : nullptr;
    return z ? static_cast<size_t>(static_cast<const unsigned char *>(z) - sbuf)
             : e;
  }
  const uint64_t *b = zero ? nul : nl;
  size_t k = at >> 6;
  uint64_t m = (nl[k] | b[k]) & ~0ULL << (at & 63);
  while (!m) {
    k++;
    m = nl[k] | b[k];
  }
  size_t p = place(k, m);
  return p < slen ? p : slen;
}

// find(true) for a reader of lines, one bit scan from one line end to the
// next: lpend holds the line feeds and zero bytes of block lblk at or after
// `at`. It holds as long as the reader moves `at` only to one past the end
// found last; after any other move, lineseek() makes it hold again. chunk()
// sets it for the chunk's start.
static size_t lblk; // static as blk and pend are
static uint64_t lpend;

static KERNEL void lineseek() {
  lblk = at >> 6;
  lpend = (nl[lblk] | nul[lblk]) & ~0ULL << (at & 63);
}

static inline bool chunk() {
  bool more = fill(level());
  seek(0);
  lineseek();
  return more;
}

static KERNEL size_t lineend() {
  if (lv == plain)
    return find(true);
  while (!lpend) {
    if (lblk >= used) // the end word has been handed out
      return slen;
    lblk++;
    lpend = nl[lblk] | nul[lblk];
  }
  size_t p = place(lblk, lpend);
  lpend &= lpend - 1;
  return p < slen ? p : slen;
}

// Reads the token at `at` to its end, across chunks, into tok, toklen,
// tokdigits and tokval (util.hpp), for tonum() and quoted(), and its line
// into tokline; keeptok() then goes on after it.
void taketok();

static KERNEL void keeptok() {
  taketok();
  seek(at);
  lineseek();
}

// The value of the n bytes at s (1 to 16 of them) when all are decimal
// digits; false otherwise. Eight bytes at a time, without a branch that
// depends on the digits: they are moved to the top of a 64-bit word (the
// first digit in the low byte), checked (a digit is 0x30 to 0x39: its high
// half is 3, and stays 3 when 6 is added), and combined in pairs, then in
// fours, then in eights, each step one multiply.
KERNEL uint64_t eight(const unsigned char *s, size_t n, bool *ok) {
  uint64_t x;
  memcpy(&x, s, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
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

KERNEL bool digits(const unsigned char *s, size_t n, unsigned long long *v) {
  bool ok = true;
  if (n <= 8)
    *v = eight(s, n, &ok);
  else
    *v = eight(s, n - 8, &ok) * 100000000 + eight(s + n - 8, 8, &ok);
  return ok;
}

#if VECTOR_LEVELS
// digits() with the vector unit, for the vector levels: the 16 bytes from s
// less '0' are moved right by 16 - n lanes (the lanes shifted in are 0), so
// that the last digit is in lane 15; every lane must then be 0 to 9. Lanes
// are then combined in pairs (times 10 and 1), fours (100 and 1) and eights
// (10000 and 1), which leaves the value of the first eight digits (leading
// zeros included) in one lane and of the last eight in the next.
SSE4 inline bool digits16(const unsigned char *s, size_t n,
                          unsigned long long *v) {
  static const unsigned char right[32] = {
      128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,
      128, 128, 128, 128, 128, 0,   1,   2,   3,   4,   5,
      6,   7,   8,   9,   10,  11,  12,  13,  14,  15};
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
  x = _mm_sub_epi8(x, _mm_set1_epi8('0'));
  x = _mm_shuffle_epi8(
      x, _mm_loadu_si128(reinterpret_cast<const __m128i *>(right + n)));
  __m128i ok = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x);
  x = _mm_maddubs_epi16(x, _mm_set1_epi16(10 + (1 << 8)));
  x = _mm_madd_epi16(x, _mm_set1_epi32(100 + (1 << 16)));
  x = _mm_packus_epi32(x, x);
  x = _mm_madd_epi16(x, _mm_set1_epi32(10000 + (1 << 16)));
  *v = static_cast<unsigned long long>(_mm_cvtsi128_si32(x)) * 100000000 +
       static_cast<unsigned>(_mm_extract_epi32(x, 1));
  return _mm_movemask_epi8(ok) == 0xffff;
}
#endif

// The token at `at` as a number, when it is 1 to 16 decimal digits that end
// within the chunk; false otherwise (keeptok() reads any token). L is the
// vector level of the caller's loop (see vec.hpp).
template <int L> KERNEL bool number(unsigned long long *v) {
  size_t e = tokend<L>();
  if (e >= slen || e - at > 16)
    return false;
#if VECTOR_LEVELS
  if constexpr (L != plain)
    return digits16(sbuf + at, e - at, v);
#endif
  return digits(sbuf + at, e - at, v);
}

// Reads the next token as an int, the `field` of a case; false at the end
// of the input. A token that is no int stops the program.
template <int L> static KERNEL bool nextint(int *v, const char *field) {
  if (!next<L>())
    return false;
  unsigned long long x;
  if (number<L>(&x) && x <= INT_MAX) {
    *v = static_cast<int>(x);
    return true;
  }
  keeptok(); // a sign, a long token, one at the chunk's end, or no number
  long long y;
  int r = tonum(INT_MIN, INT_MAX, &y);
  if (r != got)
    notint(r, field);
  *v = static_cast<int>(y);
  return true;
}
