#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "run.hpp"

namespace {

TEST(Dieroll, Rolls) {
  check(PROGRAM, {
                     {"0\n", "", "", 0},
                     {"1 north 0\n", "5\n", "", 0},
                     {"1 south 0\n", "2\n", "", 0},
                     {"1 east 0\n", "3\n", "", 0},
                     {"1 west 0\n", "4\n", "", 0},
                     {"2 north south 0\n", "1\n", "", 0},
                     {"2 east west 0\n", "1\n", "", 0},
                     {"4 north north north north 0\n", "1\n", "", 0},
                     {"4 east east east east 0\n", "1\n", "", 0},
                     {"2 north north 0\n", "6\n", "", 0},
                     {"2 west west 0\n", "6\n", "", 0},
                     {"3 south south south 0\n", "5\n", "", 0},
                     {"2 north east 0\n", "3\n", "", 0},
                     {"2 east north 0\n", "5\n", "", 0},
                     {"4 north west south east 0\n", "5\n", "", 0},
                     {"3 west west north 0\n", "5\n", "", 0},
                 });
}

// Only a word's first byte counts, whatever follows it.
TEST(Dieroll, WordsByFirstByte) {
  check(PROGRAM, {
                     {"1 nope 0", "5\n", "", 0},
                     {"1 n 0", "5\n", "", 0},
                     {"4 s sOUTH s\x01\xff s-0 0", "1\n", "", 0},
                     {"2 eNorth wSouth 0", "1\n", "", 0},
                     {"1 " + std::string(200000, 'w') + " 0", "4\n", "", 0},
                     {"3 e" + std::string(100000, 'X') + " n" +
                          std::string(70000, 's') + "\nw 0",
                      "1\n", "", 0},
                 });
}

// Each case starts from 1 on top, 2 north, 3 west, 4 east, 5 south.
TEST(Dieroll, CasesAreIndependent) {
  check(PROGRAM, {
                     {"2 north north\n1 east\n0\n", "6\n3\n", "", 0},
                     {"1 w 1 w 1 w 0", "4\n4\n4\n", "", 0},
                     {"-2 0", "1\n", "", 0},
                     {"-2 3 n n n 0", "1\n2\n", "", 0},
                     {"-2147483648 -1 0", "1\n1\n", "", 0},
                 });
}

TEST(Dieroll, LayoutAndEnd) {
  check(PROGRAM,
        {
            {"", "", "", 0},
            {" \n\t\n", "", "", 0},
            {"2\nnorth\neast\n0\n", "3\n", "", 0},
            {"2 north\n  east 1\nwest", "3\n4\n", "", 0},
            {"1 n", "5\n", "", 0},
            {"\r\n1\r\nn\r\n\v\f0\r\n", "5\n", "", 0},
            {"+2 n n 0002 s e -0", "6\n3\n", "", 0},
            {"1 e 0 abc", "3\n", "", 0},
            {"0 1 n", "", "", 0},
            {std::string("1 s 0 \x01\0 2147483648 3", 21), "2\n", "", 0},
        });
}

// Input read from a file comes in chunks of 64 KiB: a count or a word may
// straddle two, and lines are counted across them.
TEST(Dieroll, ChunkBoundaries) {
  const std::string bad =
      "\"North\" does not begin with a lower-case n, s, e or w\n";
  for (size_t k = 1; k <= 6; k++) {
    SCOPED_TRACE("boundary " + std::to_string(k) + " bytes after the padding");
    const size_t pad = chunksize - k;
    const std::string line = "line " + std::to_string(pad + 1) + ": ";
    // clang-format off
    check_file(PROGRAM, {
        {at(pad, "-12345 2 nope east 0"), "1\n3\n", "", 0},
        {at(pad, "1 sxyz 0"), "2\n", "", 0},
        {at(pad - 3, "1 wxyz 0"), "4\n", "", 0},
        {at(pad, "1 North"), "", "dieroll: " + line + "case 1: " + bad, 1},
        {at(pad, "12x"), "", "dieroll: " + line + "case 1: expected an integer as the roll count, found \"12x\"\n", 1},
        {at(pad, "1 n\n1\nNorth"), "5\n", "dieroll: line " + std::to_string(pad + 3) + ": case 2: " + bad, 1},
    });
    // clang-format on
  }
  // Answers pending in the block and a bad word that runs into the next
  // chunk: each answer is written once.
  check_file(PROGRAM, {{repeat("1 n\n", 16382) + "1 Northwestern", repeat("5\n", 16382), "dieroll: line 16383: case 16383: \"Northwestern\" does not begin with a lower-case n, s, e or w\n", 1}});
}

TEST(Dieroll, RejectsBadInput) {
  const std::string bad = " does not begin with a lower-case n, s, e or w\n";
  const std::string count = "expected an integer as the roll count, found ";
  const std::string range = " is not a number from -2147483648 to 2147483647\n";
  const std::string dels = repeat("\\x7f", quotewidth);
  // clang-format off
  check(PROGRAM, {
      {"1 n\n1\nNorth 0", "5\n", "dieroll: line 3: case 2: \"North\"" + bad, 1},
      {"1 N 0", "", "dieroll: line 1: case 1: \"N\"" + bad, 1},
      {"3 n\nx n 0", "", "dieroll: line 2: case 1: \"x\"" + bad, 1},
      {"2 n 5 0", "", "dieroll: line 1: case 1: \"5\"" + bad, 1},
      {"1 " + std::string(30, 'E') + " 0", "", "dieroll: line 1: case 1: \"EEEEEEEEEEEEEEEEEEEEEEEE...\"" + bad, 1},
      {"1 \x01\x80\"\\n 0", "", "dieroll: line 1: case 1: \"\\x01\\x80\\x22\\x5cn\"" + bad, 1},
      {std::string("1 \0n 0", 6), "", "dieroll: line 1: case 1: \"\\x00n\"" + bad, 1},
      {"1 " + std::string(30, '\x7f') + " 0", "", "dieroll: line 1: case 1: \"" + dels + "...\"" + bad, 1},
      {"1 n 2 s", "5\n", "dieroll: line 1: case 2: input ends before word 2 of 2\n", 1},
      {"3\n", "", "dieroll: line 1: case 1: input ends before word 1 of 3\n", 1},
      {"3\nn\ns\n\n", "", "dieroll: line 3: case 1: input ends before word 3 of 3\n", 1},
      {"1 e 1 n 2147483647 n", "3\n5\n", "dieroll: line 1: case 3: input ends before word 2 of 2147483647\n", 1},
      {"1 n\nabc", "5\n", "dieroll: line 2: case 2: " + count + "\"abc\"\n", 1},
      {"1 n 2x n n 0", "5\n", "dieroll: line 1: case 2: " + count + "\"2x\"\n", 1},
      {"- n", "", "dieroll: line 1: case 1: " + count + "\"-\"\n", 1},
      {"1.5 n", "", "dieroll: line 1: case 1: " + count + "\"1.5\"\n", 1},
      {"-2 north", "1\n", "dieroll: line 1: case 2: " + count + "\"north\"\n", 1},
      {"2147483648 n", "", "dieroll: line 1: case 1: the roll count \"2147483648\"" + range, 1},
      {"1 w\n\n-2147483649", "4\n", "dieroll: line 3: case 2: the roll count \"-2147483649\"" + range, 1},
      {"99999999999999999999999999999 n", "", "dieroll: line 1: case 1: the roll count \"999999999999999999999999...\"" + range, 1},
  });
  // clang-format on
}

TEST(Dieroll, Arguments) { check_arguments(PROGRAM, "dieroll"); }

// The input for the failing read leaves out the 0, so the program reads on.
TEST(Dieroll, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "dieroll", "1 north\n2 north east\n");
}

// Many answers into a pipe whose reader closes it early (`| head -c1`): the
// program is ended by SIGPIPE, status 141.
TEST(Dieroll, EndedByClosedPipe) {
  check_closed_pipe(PROGRAM, repeat("1 n\n", 300000));
}

// The die as six unit vectors in space, x east, y north, z up; face k + 1
// points along face[k]. Tipping toward the horizontal direction d turns every
// face a quarter turn about the axis up x d (Rodrigues' formula at 90 degrees:
// v becomes a x v + a (a . v)).
using Vec = std::array<int, 3>;

Vec cross(const Vec &a, const Vec &v) {
  return {a[1] * v[2] - a[2] * v[1], a[2] * v[0] - a[0] * v[2],
          a[0] * v[1] - a[1] * v[0]};
}

int model(const std::string &letters) {
  std::array<Vec, 6> face = {Vec{0, 0, 1}, {0, 1, 0},  {-1, 0, 0},
                             {1, 0, 0},    {0, -1, 0}, {0, 0, -1}};
  const Vec up = {0, 0, 1};
  for (char c : letters) {
    Vec d = c == 'n'   ? Vec{0, 1, 0}
            : c == 's' ? Vec{0, -1, 0}
            : c == 'e' ? Vec{1, 0, 0}
                       : Vec{-1, 0, 0};
    Vec a = cross(up, d);
    for (Vec &v : face) {
      int dot = a[0] * v[0] + a[1] * v[1] + a[2] * v[2];
      Vec r = cross(a, v);
      v = {r[0] + a[0] * dot, r[1] + a[1] * dot, r[2] + a[2] * dot};
    }
  }
  return int(std::find(face.begin(), face.end(), up) - face.begin()) + 1;
}

TEST(Dieroll, MatchesVectorModel) {
  const unsigned seed = 20261211;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  const char *gaps[] = {" ", "\n", "\t", "  \n ", "\r\n"};
  const std::string tail = "orthsuewaXZ0-\x01\xff";
  std::string in, want;
  for (int k = 0; k < 3000; k++) {
    int count = k % 100 == 0 ? -pick(1, 5) : pick(1, 30);
    in += std::to_string(count);
    std::string letters;
    for (int i = 0; i < count; i++) {
      char c = "nsew"[pick(0, 3)];
      letters += c;
      in += gaps[pick(0, 4)];
      in += c;
      int extra = k % 250 == 0 && i == 0 ? 70000 : pick(0, 3) ? pick(0, 6) : 0;
      for (int j = 0; j < extra; j++)
        in += tail[size_t(pick(0, int(tail.size()) - 1))];
    }
    in += gaps[pick(0, 4)];
    want += std::to_string(model(letters)) + "\n";
  }
  in += "0\n";
  Result r = run(PROGRAM, in);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, want);
  // The model itself, on the documented rolls.
  EXPECT_EQ(model(""), 1);
  EXPECT_EQ(model("n"), 5);
  EXPECT_EQ(model("s"), 2);
  EXPECT_EQ(model("e"), 3);
  EXPECT_EQ(model("w"), 4);
  EXPECT_EQ(model("ne"), 3);
  EXPECT_EQ(model("en"), 5);
}

// Whatever arrives, the run ends by itself with 0, or with 1 and one line.
TEST(Dieroll, SurvivesRandomAndMutatedInput) {
  const char chars[] = "0123456789 -+\n\tnsewNx\0\xff";
  check_robust(PROGRAM, "2 north east\n1 w\n-3\n4 s s e n\n0\n",
               std::string(chars, sizeof chars - 1));
}

} // namespace

// Driven as a coprocess: each answer comes while the input stays open.
TEST(Dieroll, AnswersWhileTheInputStaysOpen) {
  check_conversation(
      PROGRAM, {{"1 north\n", "5\n"}, {"2 north\neast\n", "3\n"}, {"0\n", ""}});
}

// The levels of the scanner, and the plain loop, agree on random inputs of up
// to some hundreds of kilobytes, whose counts, words and gaps fall across the
// 64 KiB chunks anywhere: words of up to 70,000 bytes, counts with signs and
// leading zeros, bad counts and words, zero bytes, and input that ends early.
TEST(Dieroll, LevelsAgree) {
  const unsigned seed = 20261212;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string gaps[] = {
      " ", "\n", "\t", "\r\n", " \v\f ", "\n\n\n", std::string(70, ' ')};
  const std::string badcounts[] = {"2x",         "-",   "+",
                                   "2147483648", "1.5", std::string("3\0", 2)};
  const std::string badwords[] = {"North", "x", std::string("\0n", 2), "5"};
  const std::string tail = "orthsuewaXZ0-\x01\xff";
  std::vector<std::string> ins;
  for (int i = 0; i < 24; i++) {
    std::string in;
    size_t size = i % 3 == 0 ? rng() % 300 : 60000 + rng() % 200000;
    bool faulty = i % 2 == 1;
    while (in.size() < size) {
      int count = rng() % 50 == 0 ? -int(rng() % 5) : int(rng() % 30) + 1;
      in += rng() % 20 == 0 ? "+0" + std::to_string(count)
                            : std::to_string(count);
      if (faulty && rng() % 300 == 0)
        in += gaps[0] + badcounts[rng() % 6];
      for (int k = 0; k < count; k++) {
        in += gaps[rng() % 7];
        if (faulty && rng() % 3000 == 0) {
          in += badwords[rng() % 4];
          continue;
        }
        in += "nsew"[rng() % 4];
        size_t extra = rng() % 500 == 0 ? rng() % 70000 : rng() % 8;
        for (size_t j = 0; j < extra; j++)
          in += tail[rng() % tail.size()];
      }
      in += gaps[rng() % 7];
    }
    if (i % 4 != 2)
      in += "0\n"; // else the input ends inside a case, or before a count
    ins.push_back(in);
  }
  check_levels(PROGRAM, ins);
}
