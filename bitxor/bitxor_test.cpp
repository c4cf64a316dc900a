#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "run.hpp"

namespace {

struct Pair {
  unsigned long long a, b, sum;
};

// Runs all pairs at once, one a line, and compares answer by answer.
void check_pairs(const std::vector<Pair> &pairs) {
  std::string in, want;
  for (const Pair &p : pairs) {
    in += std::to_string(p.a) + " " + std::to_string(p.b) + "\n";
    want += std::to_string(p.sum) + "\n";
  }
  Result r = run(PROGRAM, in);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> got = lines(r.out), expected = lines(want);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); i++)
    EXPECT_EQ(got[i], expected[i])
        << "pair " << pairs[i].a << " " << pairs[i].b;
}

TEST(Bitxor, Pairs) {
  check_pairs({
      {5, 3, 6},
      {10, 12, 6},
      {0, 0, 0},
      {1, 1, 0},
      {4294967295, 0, 4294967295},
      {4294967295, 4294967295, 0},
      {2147483648, 1, 2147483649},
      {6, 0, 6},
      {0, 6, 6},
      {2147483647, 2147483648, 4294967295},
      {2863311530, 1431655765, 4294967295},
      {2863311530, 2863311530, 0},
      {305419896, 4275878552, 3974687968},
  });
}

// Every bit must come back where it was: a bit dropped, doubled or moved by
// one place in either direction changes one of these answers.
TEST(Bitxor, EachBitKeepsItsPlace) {
  std::vector<Pair> pairs;
  for (int k = 0; k < 32; k++) {
    unsigned long long b = 1ULL << k, below = b - 1, all = 0xffffffffULL;
    pairs.push_back({b, 0, b});
    pairs.push_back({0, b, b});
    pairs.push_back({b, b, 0});
    pairs.push_back({b, below, b | below});
    pairs.push_back({all ^ b, all, b});
    pairs.push_back({all, below, all ^ below});
  }
  check_pairs(pairs);
}

TEST(Bitxor, LayoutAndEnd) {
  check(PROGRAM, {
                     {"", "", "", 0},
                     {" \n\t\n", "", "", 0},
                     {"1\n2 3\n4\n", "3\n7\n", "", 0},
                     {"5 3 10 12\n1 1", "6\n6\n0\n", "", 0},
                     {"5 3\n\n\n  \t", "6\n", "", 0},
                     {"\r\n5\r\n3\r\n\v\f", "6\n", "", 0},
                     {"\t5\t\t3\t", "6\n", "", 0},
                     {"0005 03 00000000000000000000000000004294967295 0",
                      "6\n4294967295\n", "", 0},
                     {"0000004294967295 0000000000000001\n000000000000000 "
                      "0000000000000007",
                      "4294967294\n7\n", "", 0},
                 });
}

// Each answer is held back while the next pair is read: answers of 2^31 and
// more, and 0, must come out when the input ends, and before a diagnostic.
TEST(Bitxor, HeldAnswers) {
  const std::string num = "expected a number from 0 to 4294967295, found ";
  // clang-format off
  check(PROGRAM, {
      {"2147483648 0", "2147483648\n", "", 0},
      {"4294967295 0\n", "4294967295\n", "", 0},
      {"0 0\n", "0\n", "", 0},
      {"2147483648 0 4294967295 0 0 0\n", "2147483648\n4294967295\n0\n", "", 0},
      {"2147483648 0\nx", "2147483648\n", "bitxor: line 2: pair 2: " + num + "\"x\"\n", 1},
      {"4294967295 0 7", "4294967295\n", "bitxor: line 1: pair 2: input ends before the second number\n", 1},
      {"0 0\n-1 0", "0\n", "bitxor: line 2: pair 2: " + num + "\"-1\"\n", 1},
  });
  // clang-format on
}

TEST(Bitxor, RejectsBadInput) {
  const std::string num = "expected a number from 0 to 4294967295, found ";
  const std::string range = " is not a number from 0 to 4294967295\n";
  const std::string quotes = repeat("\\x22", quotewidth);
  // clang-format off
  check(PROGRAM, {
      {"5 3\n-1 2\n", "6\n", "bitxor: line 2: pair 2: " + num + "\"-1\"\n", 1},
      {"+5 3", "", "bitxor: line 1: pair 1: " + num + "\"+5\"\n", 1},
      {"5\n\n x", "", "bitxor: line 3: pair 1: " + num + "\"x\"\n", 1},
      {"5 3 1.5 2", "6\n", "bitxor: line 1: pair 2: " + num + "\"1.5\"\n", 1},
      {"5 3\n10 12\n12abc 1", "6\n6\n", "bitxor: line 3: pair 3: " + num + "\"12abc\"\n", 1},
      {"5 3\n4294967296 0", "6\n", "bitxor: line 2: pair 2: \"4294967296\"" + range, 1},
      {"42949672950 1", "", "bitxor: line 1: pair 1: \"42949672950\"" + range, 1},
      {"1 2\n7\n0000004294967296", "3\n", "bitxor: line 3: pair 2: \"0000004294967296\"" + range, 1},
      {"1 2\n9999999999999999\n7", "3\n", "bitxor: line 2: pair 2: \"9999999999999999\"" + range, 1},
      {"0 18446744073709551617", "", "bitxor: line 1: pair 1: \"18446744073709551617\"" + range, 1},
      {"1 99999999999999999999999999999", "", "bitxor: line 1: pair 1: \"999999999999999999999999...\"" + range, 1},
      {"1 2 3", "3\n", "bitxor: line 1: pair 2: input ends before the second number\n", 1},
      {"1 2\n3\n \n", "3\n", "bitxor: line 2: pair 2: input ends before the second number\n", 1},
      {"1 2 x", "3\n", "bitxor: line 1: pair 2: " + num + "\"x\"\n", 1},
      {"5 \x01\x80\"\\", "", "bitxor: line 1: pair 1: " + num + "\"\\x01\\x80\\x22\\x5c\"\n", 1},
      {"1 " + std::string(25, '"'), "", "bitxor: line 1: pair 1: " + num + "\"" + quotes + "...\"\n", 1},
  });
  // clang-format on
}

TEST(Bitxor, NulByteIsQuoted) {
  Result r = run(PROGRAM, std::string("1 1 5 a\0b", 9));
  EXPECT_EQ(r.out, "0\n");
  EXPECT_EQ(r.err, "bitxor: line 1: pair 2: expected a number from 0 to "
                   "4294967295, found \"a\\x00b\"\n");
  EXPECT_EQ(r.status, 1);
}

// Input read from a file comes in chunks of 64 KiB: a number cut by a
// chunk's end still reads as one number, is quoted whole, and its line is
// counted across the boundary.
TEST(Bitxor, ChunkBoundaries) {
  const size_t k = chunksize;
  std::vector<Case> cases;
  for (size_t pad = k - 12; pad <= k + 1; pad++)
    cases.push_back({at(pad, "4294967295 1\n", ' '), "4294967294\n", "", 0});
  // clang-format off
  cases.insert(cases.end(), {
      {at(k - 3, "000000000000000000000000000000000007 2"), "5\n", "", 0},
      {at(k - 1, "\n7 2", ' '), "5\n", "", 0},
      {at(k, "\n7 2", ' '), "5\n", "", 0},
      {repeat("\r\n", 32767) + "7\r\n2\r\n", "5\n", "", 0},
      {repeat("\r\n", 32767) + "7\r\nx\r\n", "", "bitxor: line 32769: pair 1: expected a number from 0 to 4294967295, found \"x\"\n", 1},
      {at(k - 3, "0 12345678901x"), "", "bitxor: line 65534: pair 1: expected a number from 0 to 4294967295, found \"12345678901x\"\n", 1},
      {at(k - 3, "7 12345678901"), "", "bitxor: line 65534: pair 1: \"12345678901\" is not a number from 0 to 4294967295\n", 1},
      {at(k - 3, "7 2\n9\n\n"), "5\n", "bitxor: line 65535: pair 2: input ends before the second number\n", 1},
      // Answers pending in the block, one held back, and a bad number that
      // runs into the next chunk: each answer is written once.
      {repeat("1 2\n", 16382) + "7 123456789x", repeat("3\n", 16382), "bitxor: line 16383: pair 16383: expected a number from 0 to 4294967295, found \"123456789x\"\n", 1},
  });
  // clang-format on
  check_file(PROGRAM, cases);
}

TEST(Bitxor, Arguments) { check_arguments(PROGRAM, "bitxor"); }

TEST(Bitxor, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "bitxor", slurp(EXAMPLE));
}

// Many answers into a pipe whose reader closes it early (`| head -c1`): the
// program is ended by SIGPIPE, status 141.
TEST(Bitxor, EndedByClosedPipe) {
  check_closed_pipe(PROGRAM, repeat("1 2\n", 300000));
}

// Random pairs, edge values among them, in random layouts, against ^.
TEST(Bitxor, MatchesExclusiveOr) {
  const unsigned seed = 20261211;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const unsigned edges[] = {0,          1,          2,          3,
                            0x7fffffff, 0x80000000, 0x80000001, 0xfffffffe,
                            0xffffffff, 0x55555555, 0xaaaaaaaa};
  auto number = [&] {
    unsigned x = rng();
    switch (rng() % 4) {
    case 0:
      return edges[rng() % (sizeof edges / sizeof *edges)];
    case 1:
      return x >> (rng() % 32); // every length of number
    default:
      return x;
    }
  };
  const std::string seps[] = {" ", "\n", "\t", "  ", "\r\n", " \n\n\t"};
  std::string in, want;
  for (int i = 0; i < 60000; i++) {
    unsigned a = number(), b = number();
    std::string zeros(rng() % 8 == 0 ? rng() % 4 : 0, '0');
    in += zeros + std::to_string(a) + seps[rng() % 6];
    in += std::to_string(b) + seps[rng() % 6];
    want += std::to_string(a ^ b) + "\n";
  }
  Result r = run(PROGRAM, in);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> got = lines(r.out), expected = lines(want);
  ASSERT_EQ(got.size(), expected.size());
  auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
  EXPECT_TRUE(diff.first == got.end())
      << "answer " << diff.first - got.begin() + 1 << ": " << *diff.first
      << ", not " << *diff.second;
  EXPECT_GT(in.size(), size_t{1} << 20); // crosses a chunk's end
}

// Whatever arrives, the run ends by itself with 0, or with 1 and one line,
// and every answer it gives is an unsigned 32-bit number.
TEST(Bitxor, SurvivesRandomAndMutatedInput) {
  const char chars[] = "0123456789 -+\n\tx.\0\xff";
  check_robust(
      PROGRAM, "5 3\n4294967295 4294967295\n10 12 2147483648\n1\n0 0\n",
      std::string(chars, sizeof chars - 1), {},
      [](const std::string &, const Result &r) {
        for (const std::string &l : lines(r.out))
          EXPECT_TRUE(!l.empty() && l.size() <= 10 &&
                      l.find_first_not_of("0123456789") == std::string::npos)
              << l;
      });
}

} // namespace

// Driven as a coprocess: each answer comes while the input stays open.
TEST(Bitxor, AnswersWhileTheInputStaysOpen) {
  check_conversation(PROGRAM,
                     {{"5 3\n", "6\n"}, {"10\n", ""}, {"12\n", "6\n"}});
}

// The answer held back goes out before the program waits for more input.
TEST(Bitxor, HeldAnswersWhileTheInputStaysOpen) {
  check_conversation(PROGRAM, {{"2147483648 0\n", "2147483648\n"},
                               {"4294967295 0\n", "4294967295\n"},
                               {"0 0\n", "0\n"}});
}

// The levels of the scanner, and the plain loop, agree on random inputs of up
// to some hundreds of kilobytes, whose numbers and gaps fall across the 64 KiB
// chunks anywhere: numbers with long runs of leading zeros, bad tokens with
// zero bytes, signs and junk in them, and odd counts.
TEST(Bitxor, LevelsAgree) {
  const unsigned seed = 20261212;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string gaps[] = {
      " ", "\n", "\t", "\r\n", " \v\f ", "\n\n\n", std::string(70, ' ')};
  const std::string bad[] = {"x",
                             "-1",
                             "+5",
                             "12x",
                             std::string("7\0", 2),
                             "4294967296",
                             "99999999999999999999",
                             "1.5"};
  std::vector<std::string> ins;
  for (int i = 0; i < 24; i++) {
    std::string in;
    size_t size = i % 3 == 0 ? rng() % 300 : 60000 + rng() % 200000;
    bool faulty = i % 2 == 1;
    while (in.size() < size) {
      unsigned kind = rng() % 1000;
      if (faulty && kind == 0)
        in += bad[rng() % 8];
      else if (kind < 5) {
        in += std::string(rng() % 5000, '0');
        in += std::to_string(rng());
      } else {
        in += std::string(rng() % 8 == 0 ? rng() % 4 : 0, '0');
        const auto v = static_cast<unsigned>(rng());
        in += std::to_string(v >> (rng() % 32));
      }
      in += gaps[rng() % 7];
    }
    if (i % 4 == 2)
      in += std::to_string(rng()); // an odd count, or a number at the end
    ins.push_back(in);
  }
  check_levels(PROGRAM, ins);
}
