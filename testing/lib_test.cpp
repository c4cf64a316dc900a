// The readers' parts of lib/ on their own, at every level that this processor
// runs: this file is built once per level, as the programs are.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "read.hpp"

// What the readers and the writer hand out is theirs alone.
static_assert(!std::is_copy_constructible_v<token> &&
              !std::is_copy_assignable_v<token>);
static_assert(!std::is_copy_constructible_v<LEVEL_NS::tokens> &&
              !std::is_copy_constructible_v<LEVEL_NS::lines> &&
              !std::is_copy_constructible_v<LEVEL_NS::out> &&
              !std::is_copy_assignable_v<LEVEL_NS::out>);
// outl() takes a line only from a table of outrows, whose rows carry its
// reach: no line of a pointer and a length.
static_assert(!std::is_constructible_v<outline, const char *, size_t> &&
              std::is_same_v<decltype(outrows<3, 8>().line(0, 1)), outline>);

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
          s[i] =
              i < n ? static_cast<unsigned char>('0' + rnd() % 10)
                    : static_cast<unsigned char>(around[rnd() % around.size()]);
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

// eight() and digits() on every string of 1 to 8 digits, against the value
// counted up beside them.
void checkalldigits() {
  for (size_t n = 1; n <= 8; n++) {
    unsigned char s[16];
    memset(s, '0', sizeof s);
    uint64_t bad = 0, end = 1;
    for (size_t i = 0; i < n; i++)
      end *= 10;
    for (uint64_t v = 0; v < end; v++) {
      bool ok = true;
      unsigned long long w = 0;
      bad += eight(s, n, &ok) != v || !ok;
      bad += !digits(s, n, &w) || w != v;
      for (size_t i = n; i-- > 0 && ++s[i] > '9';) // the next string
        s[i] = '0';
    }
    ASSERT_EQ(bad, 0u) << "strings of " << n << " digits";
  }
}

// outu() of every value below 10^8, whose leading zeros it counts, against
// a decimal counter beside it.
void checkallsmall() {
  out w;
  char want[16] = "0";
  size_t n = 1; // the digits of want
  uint64_t bad = 0;
  for (unsigned v = 0; v < 100000000; v++) {
    char *start = w.o;
    w.outu(v);
    bad += size_t(w.o - start) != n || memcmp(start, want, n) != 0;
    w.o = start;
    size_t i = n;
    while (i > 0 && want[i - 1] == '9') // the next number
      want[--i] = '0';
    if (i == 0) {
      memmove(want + 1, want, n++);
      want[0] = '1';
    } else {
      want[i - 1]++;
    }
  }
  ASSERT_EQ(bad, 0u);
}

// outu(), with and without a byte after, against snprintf: every power of
// ten and its neighbours, the ends, and millions of random values.
void checkoutu() {
  std::vector<unsigned> vs = {0, 1, UINT_MAX - 1, UINT_MAX};
  for (uint64_t t = 10; t < 1ULL << 32; t *= 10)
    for (uint64_t v = t - 2; v <= t + 2; v++)
      vs.push_back(static_cast<unsigned>(v));
  std::mt19937 rnd(9);
  for (int i = 0; i < 3000000; i++) { // every count of digits, as often
    const auto v = static_cast<unsigned>(rnd());
    vs.push_back(v >> rnd() % 32);
  }
  out w;
  for (unsigned v : vs) {
    char want[16];
    snprintf(want, sizeof want, "%u", v);
    char *start = w.o;
    w.outu(v);
    w.outu(v, '\n');
    ASSERT_EQ(std::string(start, w.o), want + std::string(want) + "\n")
        << "outu(" << v << ")";
    w.o = start;
  }
}

// A chunk of random bytes, white space, line feeds and zero bytes among
// them, and a length that ends inside a block: on a vector level each bit of
// the masks for words and for lines says what space(), == '\n' and == 0
// say of its byte; on every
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
    classify<true>(c, c->blocks); // white space
    const std::vector<uint64_t> ws(c->ws, c->ws + c->blocks + 1);
    classify<false>(c, c->blocks); // line feeds and zero bytes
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
        ASSERT_EQ(ws[k] >> bit & 1, space(b) ? 1u : 0u) << "byte " << i;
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
  checkalldigits();
  checkallsmall();
  checkoutu();
  checkchunk();
  return 0;
}

} // namespace
LEVEL_END
LEVEL_LOOP(check)

#if LEVEL == 0
TEST(Lib, MachineReachesTheExpectedLevel) {
  const std::string expected = EXPECT_LEVEL;
  if (expected.empty())
    GTEST_SKIP() << "the build names no level that this machine must reach";
  ASSERT_LT(levelof(EXPECT_LEVEL), level::count)
      << "EXPECT_LEVEL=" EXPECT_LEVEL " is no level of the table";
  EXPECT_GE(cpulevel(), levelof(EXPECT_LEVEL))
      << "this processor runs " << levelname[cpulevel()];
}

#if defined(__x86_64__) && defined(__linux__)
// Each set that cpusets() finds, or misses, against the flags that the
// kernel reports for the first processor in /proc/cpuinfo: the table's
// qemu-user names, with an underscore for a dot, are the kernel's.
TEST(Lib, SetsAsTheKernelReportsThem) {
  std::ifstream f("/proc/cpuinfo");
  std::string line;
  while (std::getline(f, line) && line.rfind("flags", 0) != 0) {
  }
  ASSERT_EQ(line.rfind("flags", 0), 0u) << "/proc/cpuinfo has no flags";
  std::istringstream words(line.substr(line.find(':') + 1));
  const std::set<std::string> flags{std::istream_iterator<std::string>(words),
                                    std::istream_iterator<std::string>()};
  const uint32_t have = cpusets();
  for (int k = 0; k < level::nsets; k++) {
    std::string name = level::sets[k].qemu;
    std::replace(name.begin(), name.end(), '.', '_');
    EXPECT_EQ(have >> k & 1, flags.count(name))
        << level::sets[k].name << ", which the kernel calls " << name
        << (have >> k & 1 ? ": found by cpusets(), not listed by the kernel"
                          : ": listed by the kernel, not found by cpusets()");
  }
}
#endif

// Each level's checks, from the plain level up to the processor's; a level
// above it is skipped, with the sets that the processor lacks, where the
// build names no level that this machine must reach at or above it.
class Level : public testing::TestWithParam<int> {};

TEST_P(Level, DigitsNumbersMasksAndLines) {
  const int l = GetParam();
  const uint32_t lacks = level::uses[l] & ~cpusets();
  std::string names;
  for (int k = 0; k < level::nsets; k++)
    if (lacks >> k & 1)
      names += std::string(" ") + level::sets[k].name;
  const std::string expected = EXPECT_LEVEL; // where the build names one
  if (lacks && !expected.empty() && l <= levelof(expected.c_str()))
    FAIL() << "this processor lacks" << names
           << ", where this machine must reach " EXPECT_LEVEL;
  if (lacks)
    GTEST_SKIP() << "this processor lacks" << names;
  runat(l);
}

INSTANTIATE_TEST_SUITE_P(Lib, Level, testing::Range(0, LEVELS_BUILT),
                         [](const testing::TestParamInfo<int> &i) {
                           return std::string(levelname[i.param]);
                         });

// The reader's contracts, which hold on every level alike.
TEST(Lib, OneReaderOfStandardInput) {
  EXPECT_DEATH(
      {
        plain::tokens a;
        plain::lines b;
      },
      "internal error: a second reader of standard input");
}

TEST(Lib, NumbersTakeBoundsThatTheyHold) {
  EXPECT_DEATH(
      {
        plain::tokens io;
        plain::out w;
        io.num(w, 0, -1, 1, "number");
      },
      "internal error: num\\(\\) takes bounds");
  EXPECT_DEATH(
      {
        plain::tokens io;
        plain::out w;
        io.num(w, 5, 4, 1, "number");
      },
      "internal error: num\\(\\) takes bounds");
}

TEST(Lib, TwoQuotedTokensInOneCall) {
  token a, b;
  keep(a, reinterpret_cast<const unsigned char *>("abc"), 3);
  keep(b, reinterpret_cast<const unsigned char *>("x\"y\n"), 4);
  char s[2 * sizeof(quote) + 2];
  snprintf(s, sizeof s, "%s %s", quoted(a).s, quoted(b).s);
  EXPECT_STREQ(s, "abc x\\x22y\\x0a");
}

// grow() gives room for entry k whatever room, k and `most` are: the entries
// kept, new ones zeroed where asked, never fewer than there were (most
// between k and room asks for less than p holds), and `most` taken where it
// is above k.
TEST(Lib, GrowKeepsEveryEntry) {
  struct Case {
    size_t room, k, most, want;
  };
  const Case cases[] = {
      {0, 0, SIZE_MAX, 1024},    {0, 5000, SIZE_MAX, 5001},
      {1024, 1024, SIZE_MAX, 2048}, {1024, 1024, 1500, 1500},
      {1024, 1024, 1024, 2048},  {1024, 1024, 900, 2048},
      {3000, 10, 20, 3000},      {3000, 2999, 2000, 3000},
      {3000, 3000, 2000, 6000},  {0, 10, 11, 11},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + ", k " +
                 std::to_string(c.k) + ", most " + std::to_string(c.most));
    for (bool zero : {false, true}) {
      uint32_t *p = nullptr;
      size_t room = 0;
      if (c.room) {
        ASSERT_TRUE(grow(p, room, c.room - 1, c.room));
      }
      ASSERT_EQ(room, c.room);
      for (size_t i = 0; i < room; i++)
        p[i] = static_cast<uint32_t>(i * 2654435761u);
      const uint32_t *was = p;
      ASSERT_TRUE(grow(p, room, c.k, c.most, zero));
      EXPECT_EQ(room, c.want);
      EXPECT_GT(room, c.k);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
      if (c.want == c.room) {
        EXPECT_EQ(p, was);
      }
      for (size_t i = 0; i < c.room; i++) {
        ASSERT_EQ(p[i], static_cast<uint32_t>(i * 2654435761u)) << i;
      }
      for (size_t i = c.room; zero && i < room; i++) {
        ASSERT_EQ(p[i], 0u) << i;
      }
      p[room - 1] = 1; // the whole block is the program's
      free(p);
    }
  }
  // Beyond what size_t counts in bytes: false, p as it was.
  uint64_t *q = nullptr;
  size_t room = 0;
  EXPECT_FALSE(grow(q, room, SIZE_MAX / 8));
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(room, 0u);
}
#endif
