// The readers' parts of lib/ on their own, at every level that this processor
// runs: this file is built once per level, as the programs are.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "read.hpp"

LEVEL_BEGIN
namespace {

// What a number's bytes are worth, the slow way: whether all n are decimal
// digits, and their value.
bool slow(const unsigned char *s, size_t n, unsigned long long *v) {
  *v = 0;
  for (size_t i = 0; i < n; i++) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    *v = *v * 10 + (s[i] - '0');
  }
  return true;
}

// Every length from 1 to 16, with each byte around the digits ('/', ':' to
// '?', and the digits with the top bit set) at each place of the number, and
// the bytes after the number, which are read too, digits or not.
void checkdigits() {
  std::string around = "/:;<=>?";
  for (int c = 0xb0; c <= 0xb9; c++)
    around += static_cast<char>(c);
  for (int c = '0'; c <= '9'; c++)
    around += static_cast<char>(c);
  std::mt19937 rnd(5);
  for (size_t n = 1; n <= 16; n++)
    for (size_t at = 0; at < n; at++)
      for (char b : around) {
        unsigned char s[16];
        for (size_t i = 0; i < 16; i++)
          s[i] = i < n ? static_cast<unsigned char>('0' + rnd() % 10)
                       : static_cast<unsigned char>(around[rnd() % 23]);
        s[at] = static_cast<unsigned char>(b);
        unsigned long long want, got = 0;
        const bool isnum = slow(s, n, &want);
        SCOPED_TRACE(std::string(reinterpret_cast<char *>(s), n));
        ASSERT_EQ(digits(s, n, &got), isnum);
        if (isnum) {
          ASSERT_EQ(got, want);
        }
        if (n <= 8) {
          bool ok = true;
          got = eight(s, n, &ok);
          ASSERT_EQ(ok, isnum);
          if (isnum) {
            ASSERT_EQ(got, want);
          }
        }
      }
}

// A chunk of random bytes, white space, line feeds and zero bytes among
// them, and a length that ends inside a block: on a vector level each bit of
// the masks says what space(), == '\n' and == 0 say of its byte; on every
// level the count of line feeds before each block, and lineat(), count them.
void checkchunk() {
  std::mt19937 rnd(7);
  chunk *c = inchunk();
  for (size_t n : {size_t(1), size_t(63), size_t(64), size_t(1000),
                   chunk::most - 5, chunk::most}) {
    SCOPED_TRACE("a chunk of " + std::to_string(n) + " bytes");
    const char some[] = " \t\n\v\f\r\0\x08\x0e!a\xff";
    for (size_t i = 0; i < n; i++)
      c->p[i] = static_cast<unsigned char>(rnd() % 2 ? some[rnd() % 12]
                                                     : rnd() % 256);
    memset(c->p + n, ' ', chunk::pad);
    c->n = n;
    c->blocks = (n + 63) / 64;
    classify(c, c->blocks);
    int64_t line = 1;
    for (size_t i = 0; i < n; i++) {
      if (i % 64 == 0) {
        ASSERT_EQ(c->cum[i / 64], line - 1) << "block " << i / 64;
      }
      ASSERT_EQ(lineat(i), line) << "byte " << i;
      line += c->p[i] == '\n';
      if constexpr (here != level::plain) {
        const int b = c->p[i];
        const size_t k = i / 64 + 1, bit = i % 64;
        ASSERT_EQ(c->ws[k] >> bit & 1, space(b) ? 1u : 0u) << "byte " << i;
        ASSERT_EQ(c->nl[k] >> bit & 1, b == '\n' ? 1u : 0u) << "byte " << i;
        ASSERT_EQ(c->nul[k] >> bit & 1, b == 0 ? 1u : 0u) << "byte " << i;
      }
    }
    ASSERT_EQ(c->cum[c->blocks], line - 1);
  }
}

int check() {
  SCOPED_TRACE(std::string("level ") + levelname[here]);
  checkdigits();
  checkchunk();
  return 0;
}

} // namespace
LEVEL_END
LEVEL_LOOP(check)

#if LEVEL == 0
// Each level's checks, from the plain level up to the processor's.
template <size_t... I> void each(std::index_sequence<I...>) {
  ((int(I) <= cpulevel() ? levelloop<int(I)>() : 0), ...);
}

TEST(Lib, DigitsMasksAndLinesAtEveryLevel) {
  each(std::make_index_sequence<LEVELS>());
}
#endif
