#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <random>
#include <vector>

#include "fracrank.hpp"
#include "run.hpp"

namespace {

// The largest denominator and the count of the chain's fractions, as text.
const std::string top = std::to_string(order), all = std::to_string(fractions);

TEST(Fracrank, Queries) {
  check(PROGRAM, {
                     {"1 1\n", "1/1\n", "", 0},
                     {"2 1\n", "1/2\n", "", 0},
                     {"5 1\n", "1/5\n", "", 0},
                     {"5 5\n", "1/2\n", "", 0},
                     {"5 10\n", "1/1\n", "", 0},
                     {"7 3\n", "1/5\n", "", 0},
                     {top + " 1\n", "1/" + top + "\n", "", 0},
                     {top + " " + std::to_string(fractions / 2) + "\n", "1/2\n", "", 0},
                     {top + " " + all + "\n", "1/1\n", "", 0},
                     {"2000 1\n", "1/" + top + "\n", "", 0},
                     {"2147483647 " + std::to_string(fractions - 1) + "\n", std::to_string(order - 1) + "/" + top + "\n", "", 0},
                     {"3 4\n", "1/1\n", "", 0},
                     {"100 3044\n", "1/1\n", "", 0},
                     {"10 32\n", "1/1\n", "", 0},
                     {"999 303792\n", "1/1\n", "", 0},
                     {"999 303791\n", "998/999\n", "", 0},
                 });
}

// A rank of 0 or less repeats the answer before it (1/1 at first).
TEST(Fracrank, RankOfZeroOrLessRepeats) {
  check(PROGRAM, {
                     {"5 0\n", "1/1\n", "", 0},
                     {"2000 1\n5 0\n", "1/" + top + "\n1/" + top + "\n", "", 0},
                     {"7 3 -5 -7 0 -2147483648\n", "1/5\n1/5\n1/5\n", "", 0},
                     {"-3 0\n", "1/1\n", "", 0},
                 });
}

TEST(Fracrank, LayoutAndEnd) {
  check(PROGRAM, {
                     {"", "", "", 0},
                     {" \n\t\n", "", "", 0},
                     {"5\n5\n", "1/2\n", "", 0},
                     {"1 1 2 1", "1/1\n1/2\n", "", 0},
                     {"\r\n5\r\n5\r\n\v\f", "1/2\n", "", 0},
                     {"+5 +05 0000000000000000000007 3", "1/2\n1/5\n", "", 0},
                 });
}

TEST(Fracrank, RejectsBadInput) {
  const std::string range = " is not a number from -2147483648 to 2147483647\n";
  // clang-format off
  check(PROGRAM,
        {
            {"1 1\n2 1\nabc 1\n", "1/1\n1/2\n", "fracrank: line 3: query 3: expected an integer as the bound, found \"abc\"\n", 1},
            {"5 5\n7\n", "1/2\n", "fracrank: line 2: query 2: input ends before the rank\n", 1},
            {"5 5\n7", "1/2\n", "fracrank: line 2: query 2: input ends before the rank\n", 1},
            {"5 5\n7\n\n \n", "1/2\n", "fracrank: line 2: query 2: input ends before the rank\n", 1},
            {"5\n\nx", "", "fracrank: line 3: query 1: expected an integer as the rank, found \"x\"\n", 1},
            {"5 5 12abc 1", "1/2\n", "fracrank: line 1: query 2: expected an integer as the bound, found \"12abc\"\n", 1},
            {"1 1 - 1", "1/1\n", "fracrank: line 1: query 2: expected an integer as the bound, found \"-\"\n", 1},
            {"5 1.5", "", "fracrank: line 1: query 1: expected an integer as the rank, found \"1.5\"\n", 1},
            {"\r\n\r\n2147483648 1", "", "fracrank: line 3: query 1: the bound \"2147483648\"" + range, 1},
            {"5 -2147483649", "", "fracrank: line 1: query 1: the rank \"-2147483649\"" + range, 1},
            {"5 99999999999999999999999999999", "", "fracrank: line 1: query 1: the rank \"999999999999999999999999...\"" + range, 1},
            {"5 \x01\x80\"\\", "", "fracrank: line 1: query 1: expected an integer as the rank, found \"\\x01\\x80\\x22\\x5c\"\n", 1},
        });
  // clang-format on
}

TEST(Fracrank, QuotesUnprintableBytes) {
  Result r = run(PROGRAM, std::string("1 1 5 a\0b", 9));
  EXPECT_EQ(r.out, "1/1\n");
  EXPECT_EQ(r.err, "fracrank: line 1: query 2: expected an integer as the "
                   "rank, found \"a\\x00b\"\n");
  EXPECT_EQ(r.status, 1);

  // A long run of them is cut after quotewidth bytes.
  std::string shown;
  for (size_t i = 0; i < quotewidth; i++)
    shown += "\\x80";
  r = run(PROGRAM, "1 " + std::string(40, '\x80'));
  EXPECT_EQ(
      r.err,
      "fracrank: line 1: query 1: expected an integer as the rank, found \"" +
          shown + "...\"\n");
  EXPECT_EQ(r.status, 1);
}

// The walk runs off the end of the chain: the rank is beyond what the bound
// admits. The line is the rank's.
TEST(Fracrank, RejectsRankBeyondBound) {
  const std::string over = std::to_string(fractions + 1);
  // clang-format off
  check(PROGRAM,
        {
            {"1 1\n1\n2\n", "1/1\n", "fracrank: line 3: query 2: rank 2 is beyond the 1 fraction that bound 1 admits\n", 1},
            {"0 1\n", "", "fracrank: line 1: query 1: rank 1 is beyond the 0 fractions that bound 0 admits\n", 1},
            {"-7 3\n", "", "fracrank: line 1: query 1: rank 3 is beyond the 0 fractions that bound -7 admits\n", 1},
            {"999 303793\n", "", "fracrank: line 1: query 1: rank 303793 is beyond the 303792 fractions that bound 999 admits\n", 1},
            {top + " " + over + "\n", "", "fracrank: line 1: query 1: rank " + over + " is beyond the " + all + " fractions that bound " + top + " admits\n", 1},
            {"5000 " + over + "\n", "", "fracrank: line 1: query 1: rank " + over + " is beyond the " + all + " fractions that bound 5000 admits\n", 1},
            {"5 10 5 11\n", "1/1\n", "fracrank: line 1: query 2: rank 11 is beyond the 10 fractions that bound 5 admits\n", 1},
        });
  // clang-format on
}

// Input read from a file comes in chunks of 64 KiB: tokens and line feeds
// that meet a chunk boundary, and the lines counted across it.
TEST(Fracrank, ChunkBoundaries) {
  const size_t k = chunksize;
  // clang-format off
  check_file(PROGRAM,
             {
                 {at(k - 2, top + " 1\n"), "1/" + top + "\n", "", 0},
                 {at(k - 1, "5 5"), "1/2\n", "", 0},
                 {at(k, "5 5"), "1/2\n", "", 0},
                 {at(k - 1, "\n5 5", ' '), "1/2\n", "", 0},
                 {at(k - 2, "10x 1"), "", "fracrank: line 65535: query 1: expected an integer as the bound, found \"10x\"\n", 1},
                 {at(k - 1, "\nx", ' '), "", "fracrank: line 2: query 1: expected an integer as the bound, found \"x\"\n", 1},
                 {at(k, "\nx", ' '), "", "fracrank: line 2: query 1: expected an integer as the bound, found \"x\"\n", 1},
                 {at(k + 5, "7"), "", "fracrank: line 65542: query 1: input ends before the rank\n", 1},
                 {"1 1\n" + at(k, "1 2\n"), "1/1\n", "fracrank: line 65538: query 2: rank 2 is beyond the 1 fraction that bound 1 admits\n", 1},
             });
  // clang-format on
}

TEST(Fracrank, Arguments) { check_arguments(PROGRAM, "fracrank"); }

TEST(Fracrank, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "fracrank", slurp(EXAMPLE));
}

// Many answers into a pipe whose reader closes it early (`| head -c1`): the
// program is ended by SIGPIPE, status 141.
TEST(Fracrank, EndedByClosedPipe) {
  check_closed_pipe(PROGRAM, repeat("5 5\n", 300000));
}

// Farey sequence of order n, as fractions a/b.
std::vector<std::pair<int, int>> farey(int n) {
  std::vector<std::pair<int, int>> v;
  ::farey(n, [&](int a, int b) { v.emplace_back(a, b); });
  return v;
}

std::string query(long long bound, long long rank) {
  return std::to_string(bound) + " " + std::to_string(rank) + "\n";
}

// Random queries, and ranks where the walk changes step, at bound `order`: every
// 32nd fraction of the whole chain, and those either side of every 512th. On
// the program at each of its levels.
TEST(Fracrank, MatchesFareyRecurrence) {
  const unsigned seed = 20261211;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::vector<std::vector<std::pair<int, int>>> seqs(order + 1);
  seqs[order] = farey(order);
  std::string in, want;
  auto add = [&](int bound, int rank) {
    const auto &f = seqs[bound > order ? order : bound][rank - 1];
    in += query(bound, rank);
    want += std::to_string(f.first) + "/" + std::to_string(f.second) + "\n";
  };
  for (int q = 0; q < 300; q++) {
    int bound = std::uniform_int_distribution<int>(1, 1200)(rng);
    int n = bound > order ? order : bound;
    if (seqs[n].empty())
      seqs[n] = farey(n);
    int size = int(seqs[n].size());
    int rank = std::uniform_int_distribution<int>(1, size)(rng);
    add(bound, q % 10 == 0 ? size - q % 3 : rank);
  }
  for (int r = 32; r <= fractions; r += 32)
    for (int d : {-1, 0, 1})
      if (r % 512 == 0 || r < 1000 || r > fractions - 1000 || d == 0)
        add(order, r + d > fractions ? fractions : r + d);
  EXPECT_EQ(seqs[order].size(), size_t(fractions));
  for (const variant &v : variants(PROGRAM)) {
    SCOPED_TRACE(v.label);
    atlevel at(v);
    Result r = run(v.path, in);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, want);
  }
}

// The levels of the walk, and the plain loop, agree on random queries and on
// the edges: ranks of 0 or less after answers, bounds below 1 and above `order`
// up to the ends of the int range, and ranks at each bound's count and one
// past it, which ends the run.
TEST(Fracrank, LevelsAgree) {
  const unsigned seed = 20261213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  const std::vector<int> n = admitted();
  auto admits = [&](long long bound) {
    return bound < 0 ? 0 : n[bound > order ? order : bound];
  };
  const long long edges[] = {
      INT_MIN, INT_MIN + 1, -1000, -1,  0,   1,    2,    3,           31,
      32,      33,          511,   512, order - 1, order, order + 1, INT_MAX - 1, INT_MAX};
  std::string valid;
  for (int i = 0; i < 1500; i++) {
    int bound = pick(1, 1200);
    valid += query(bound, pick(1, admits(bound)));
    if (i % 40 == 0) // a rank of 0 or less, with any bound
      valid += query(i % 80 ? pick(-5, 1500) : edges[i / 80 % std::size(edges)],
                     i % 120 ? -pick(0, 2) : INT_MIN);
  }
  // Some answers, then a query that ends the run.
  const std::string some = valid.substr(0, valid.find('\n', 2000) + 1);
  for (int bound = 1; bound <= order; bound++)
    valid += query(bound, n[bound]);
  for (long long bound : edges)
    valid += query(bound, admits(bound)) + query(bound, 1) + query(bound, 0);
  std::vector<std::string> ins{valid};
  for (long long bound : edges)
    ins.push_back(some + query(bound, admits(bound) + 1));
  ins.push_back(query(5, 3) + query(order, INT_MAX));
  check_levels(PROGRAM, ins);
}

// Short of memory for the chain, the program says so and exits with 1,
// before it reads or writes anything. Under a limit that leaves too little
// to load the C library, the loader fails first (127); with enough, the
// query is answered.
TEST(Fracrank, OutOfMemory) {
  if (const char *why = no_memory_limit())
    GTEST_SKIP() << why;
  int short_of_memory = 0;
  for (int kb = 2000; kb <= 24000; kb += 2000) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kb));
    Result r = run(
        "/bin/sh", "1 1\n",
        {"-c", "ulimit -v " + std::to_string(kb) + "; exec \"$0\"", PROGRAM});
    if (r.status == 127)
      continue;
    if (r.status == 1) {
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err,
                "fracrank: out of memory building the chain of fractions\n");
      short_of_memory++;
    } else {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, "1/1\n");
    }
  }
  EXPECT_GT(short_of_memory, 0);
}

// Whatever arrives, the run ends by itself with 0, or with 1 and one line.
TEST(Fracrank, SurvivesRandomAndMutatedInput) {
  const char chars[] = "0123456789 -+\n\tx\0\xff";
  check_robust(PROGRAM, "5 5\n" + query(order, fractions) + "7 3 2 1\n-1 0\n",
               std::string(chars, sizeof chars - 1));
}

} // namespace

// Driven as a coprocess: each answer comes while the input stays open.
TEST(Fracrank, AnswersWhileTheInputStaysOpen) {
  check_conversation(PROGRAM, {{"5 5\n", "1/2\n"},
                               {"7 3\n" + top + " 1\n", "1/5\n1/" + top + "\n"},
                               {"5 0\n", "1/" + top + "\n"}});
}
