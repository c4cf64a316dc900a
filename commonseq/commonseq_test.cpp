#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "commonseq.hpp"
#include "gen.hpp"
#include "run.hpp"

namespace {

// n, as the answer for a pair.
std::string answer(int n) { return std::to_string(n) + "\n"; }

// n bytes running through every value from 1 to 255 but the line feed.
std::string bytes(size_t n) {
  std::string s;
  for (int c = 1; s.size() < n; c = c % 255 + 1)
    if (c != '\n')
      s += static_cast<char>(c);
  return s;
}

const std::string nul(1, '\0');

// On Windows a line that ends in CR LF ends before the CR, as the C
// runtime's text mode reads it; elsewhere the CR is a byte of the line.
#ifdef WINDOWS_PROGRAMS
const bool textmode = true;
#else
const bool textmode = false;
#endif

// A random line whose answers are the same on every system: on Windows no
// CR ends it (the tables above hold the program to that case).
std::string &nocr(std::string &line) {
  while (textmode && !line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

// The program as it picks its level, then at every level that this
// processor runs, the plain loop first, then the test-only build that takes
// the long lines' method for every pair, likewise.
std::vector<variant> every() {
  auto v = variants(PROGRAM);
  if (*LONG_BUILD)
    for (variant l : variants(LONG_BUILD)) {
      l.label = "long lines' method for every pair, " + l.label;
      v.push_back(l);
    }
  return v;
}

// Runs the cases with `how` on every build: check() and check_file() run
// them on the program at each level, then on the long lines' build.
void check_every(const std::vector<Case> &cases,
                 void (*how)(const std::string &,
                             const std::vector<Case> &) = check) {
  how(PROGRAM, cases);
  if (*LONG_BUILD) {
    SCOPED_TRACE("long lines' method for every pair");
    how(LONG_BUILD, cases);
  }
}

TEST(Commonseq, Pairs) {
  const std::string full = bytes(limit);
  check_every({
      {"ABCBDAB\nBDCABA\n", "4\n", "", 0},
      {"abc\nabc\n", "3\n", "", 0},
      {"abc\nABC\n", "0\n", "", 0},
      {"hello world\nyellow\n", "5\n", "", 0},
      {"aaaa\naa\n", "2\n", "", 0},
      {"x y z\nxyz\n", "3\n", "", 0},
      {"\nabc\n", "0\n", "", 0},
      {"abc\n\n", "0\n", "", 0},
      {"\n\n", "0\n", "", 0},
      {full + "\n" + full + "\n", answer(limit), "", 0},
      {full + "\n" + full.substr(1) + "\n", answer(limit - 1), "", 0},
      {"a\tb\nab\n \n\t\n", "2\n0\n", "", 0},
  });
}

TEST(Commonseq, Lines) {
  const std::string longest(limit, 'q');
  check_every({
      {"", "", "", 0},
      {"\n", "", "", 0},
      {"abc\n", "", "", 0},
      {"ABCBDAB\nBDCABA\n\nxyz\n", "4\n0\n", "", 0},
      {"ABCBDAB\nBDCABA\nodd\n", "4\n", "", 0},
      {"ABCBDAB\nBDCABA\nodd", "4\n", "", 0},
      {"abc\nab", "2\n", "", 0},
      {"abc\nab\n\n", "2\n", "", 0},
      {"abc\n\n\n", "0\n", "", 0},
      {"\n\n\n\n\n", "0\n0\n", "", 0},
      // A carriage return is a byte of its line, but on Windows the one
      // before a line feed.
      {"abc\r\nabc\n", "3\n", "", 0},
      {"abc\r\nabc\r\n", textmode ? "3\n" : "4\n", "", 0},
      {"\r\n\r", textmode ? "0\n" : "1\n", "", 0},
      {"a\rb\r\na\rb\r", textmode ? "3\n" : "4\n", "", 0},
      {"\r\r\n\r\r\n", textmode ? "1\n" : "2\n", "", 0},
      {"ab\r" + nul + "\nab\r\n", textmode ? "2\n" : "3\n", "", 0},
      {"\x1a"
       "ab\n\x1a"
       "b\n",
       "2\n", "", 0},
      // A last line of the longest kind, without a line feed.
      {longest + "\n" + longest, answer(limit), "", 0},
  });
}

// A line ends at its first zero byte; the rest, up to the line feed, is
// skipped however long it is.
TEST(Commonseq, ZeroByteEndsLine) {
  const std::string tail(3000, 'a');
  check_every({
      {"ab" + nul + "cd\nabcd\n", "2\n", "", 0},
      {"abcd\nab" + nul + "cd\n", "2\n", "", 0},
      {nul + "abc\nabc\n", "0\n", "", 0},
      {"a" + nul + tail + "\na\n", "1\n", "", 0},
      {"a" + nul + tail + "\n" + tail.substr(0, limit) + "\n", "1\n", "", 0},
      {"x" + nul + "\nx" + nul + nul, "1\n", "", 0},
  });
}

// The table is shared by all pairs: after a long pair, shorter ones still
// get the answer they get alone, wherever they stand.
TEST(Commonseq, PairsAreIndependent) {
  const std::string a(limit, 'a'), b(limit, 'b');
  const std::string shorter = "ABCBDAB\nBDCABA\n"
                              "x\nx\n"
                              "\n\n" +
                              a.substr(0, 500) + "\n" + b.substr(0, 1000) +
                              "\n" + b.substr(0, 1000) + "\naaa\n" + "ba\nab\n";
  const std::string want = "4\n1\n0\n0\n0\n1\n";
  check_every({
      {shorter, want, "", 0},
      {a + "\n" + a + "\n" + shorter, answer(limit) + want, "", 0},
      {a + "\n" + a + "\n" + b + "\n" + a + "\n" + shorter + a + "\n" + a +
           "\n" + shorter,
       answer(limit) + "0\n" + want + answer(limit) + want, "", 0},
  });
}

// Lines over `limit` bytes, of every length around the sizes that the line
// buffers grow to, a line of 1 MiB, and a long unpaired last line.
TEST(Commonseq, LongLines) {
  const std::string ok(limit, 'x'), longer(limit + 1, 'x');
  // clang-format off
  check_every({
      {"abc\nabc\n" + longer + "\nabc\n", "3\n0\n", "", 0},
      {"abc\nabc\nabc\n" + longer + "\n", "3\n0\n", "", 0},
      {ok + "\n" + ok + "\n" + ok + "\n" + longer, answer(limit) + answer(limit), "", 0},
      {longer + "\n" + longer + "\n", answer(limit + 1), "", 0},
      {longer, "", "", 0},
      {"abc\n" + longer + nul + "abc\n", "0\n", "", 0},
      {ok + "\r\n" + ok + "\n", answer(limit), "", 0},
      {ok + "\r\n" + ok + "\r\n", answer(textmode ? limit : limit + 1), "", 0},
      {std::string(1023, 'x') + "\n" + std::string(1025, 'x') + "\n", "1023\n", "", 0},
      {std::string(1024, 'x') + "\n" + std::string(1024, 'x') + "\n", "1024\n", "", 0},
      {std::string(1025, 'x') + "\n" + std::string(2049, 'x') + "\n", "1025\n", "", 0},
      {"ab\n" + bytes(2048) + "\n", "2\n", "", 0},
      {bytes(4000) + "\n" + bytes(4000).substr(1, 3000) + "\n", "3000\n", "", 0},
      {std::string(1048576, '\xff') + "\nabc\xff\n", "1\n", "", 0},
      {"a\n" + std::string(1048577, 'y'), "0\n", "", 0},
      {"ab\nab\n" + std::string(1048577, 'y'), "2\n", "", 0},
  });
  // clang-format on
}

// A line that memory cannot hold stops the program after the answers before
// it, here an endless line under a limit on the memory the program may map.
// Where the limit keeps the program from starting at all (a build with
// AddressSanitizer, which maps terabytes; an emulator), the test is skipped.
TEST(Commonseq, StopsOnLineThatMemoryCannotHold) {
  if (run("/bin/sh", "", {"-c", "ulimit -v 100000 && \"$0\"", PROGRAM})
          .status != 0)
    GTEST_SKIP() << "a limit of 100000 kB keeps the program from starting";
  Result r =
      run("/bin/sh", "abc\nabc\n",
          {"-c", "ulimit -v 100000 && { cat; yes | tr -d '\\n'; } | \"$0\"",
           PROGRAM});
  EXPECT_EQ(r.out, "3\n");
  const std::string head =
      "commonseq: line 3: pair 2: out of memory for the first line, at ";
  EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_EQ(r.status, 1);
}

// Input read from a file comes in chunks of 64 KiB: a line feed, a zero
// byte or a long line at a chunk boundary, and the lines counted across it.
// Empty lines fill the input up to it, each pair of them answered 0.
TEST(Commonseq, ChunkBoundaries) {
  const size_t k = chunksize;
  const std::string ok(limit, 'x'), longer(limit + 1, 'x');
  auto zeros = [](size_t n) { return repeat("0\n", n); };
  // clang-format off
  check_every({
      {at(k - 2, "ab\nab\n"), zeros(32767) + "2\n", "", 0},
      {at(k - 4, "abc\nab\n"), zeros(32766) + "2\n", "", 0},
      {at(k - 2, "ab" + nul + "cd\nab\n"), zeros(32767) + "2\n", "", 0},
      {at(k - 2, "a" + nul + "bc\na\n"), zeros(32767) + "1\n", "", 0},
      // A CR that ends a chunk: before a line feed (on Windows the line
      // ends before it), before another byte, and at the end of the input.
      {at(k - 2, "a\r\nab\r\n"), zeros(32767) + (textmode ? "1\n" : "2\n"), "", 0},
      {at(k - 3, "\nab\r\nab\r\n"), zeros(32767) + (textmode ? "2\n" : "3\n"), "", 0},
      {at(k - 2, "a\rb\na\rb\n"), zeros(32767) + "3\n", "", 0},
      {at(k - 6, "a\rb\na\r"), zeros(32765) + "2\n", "", 0},
      {at(k - 500, ok + "\n" + ok), zeros(32518) + answer(limit), "", 0},
      {at(k - 2, longer + "\n"), zeros(32767), "", 0},
      {at(k - 2, longer + "\n" + longer + "\n"), zeros(32767) + answer(limit + 1), "", 0},
      {at(k + 2, "ab\n" + longer), zeros(32769) + "0\n", "", 0},
      {at(k - 100, bytes(70000) + "\n" + bytes(69000) + "\n"), zeros(32718) + "69000\n", "", 0},
  }, check_file);
  // clang-format on
}

TEST(Commonseq, Arguments) { check_arguments(PROGRAM, "commonseq"); }

TEST(Commonseq, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "commonseq", slurp(EXAMPLE));
}

// Many answers into a pipe whose reader closes it early (`| head -c1`): the
// program is ended by SIGPIPE, status 141.
TEST(Commonseq, EndedByClosedPipe) {
  check_closed_pipe(PROGRAM, repeat("a\na\n", 300000));
}

// The length of the longest common subsequence by bit vectors over b, one bit
// per byte of b: each byte of a turns the zero bits of v (one per byte of b
// matched so far) forward by an addition.
int lcs(const std::string &a, const std::string &b) {
  const size_t words = b.size() / 64 + 1;
  std::vector<std::vector<uint64_t>> match(256,
                                           std::vector<uint64_t>(words, 0));
  for (size_t j = 0; j < b.size(); j++)
    match[static_cast<unsigned char>(b[j])][j / 64] |= uint64_t(1) << j % 64;
  std::vector<uint64_t> v(words, ~uint64_t(0));
  for (unsigned char c : a) {
    uint64_t carry = 0;
    for (size_t k = 0; k < words; k++) {
      const uint64_t u = v[k] & match[c][k];
      const uint64_t sum = v[k] + u + carry;
      carry = sum < v[k] || (carry && sum == v[k]);
      v[k] = sum | (v[k] - u);
    }
  }
  int zeros = 0;
  for (size_t j = 0; j < b.size(); j++)
    zeros += !(v[j / 64] >> j % 64 & 1);
  return zeros;
}

// The length of the longest common subsequence by the table, one row at a
// time, two rows of ints: the model for the long lines' method, apart from
// its bit vectors.
int64_t rows(const std::string &a, const std::string &b) {
  std::vector<int64_t> up(b.size() + 1, 0), row(b.size() + 1, 0);
  for (char c : a) {
    for (size_t j = 1; j <= b.size(); j++)
      row[j] = c == b[j - 1] ? up[j - 1] + 1 : std::max(up[j], row[j - 1]);
    std::swap(up, row);
  }
  return up[b.size()];
}

// Line lengths where the blocks of the vector kernels change: around 1 to 5
// blocks of every width (4, 8 and 16 entries; a line of fewer than three
// blocks takes a narrower one), and the shortest and longest lines.
std::vector<int> edges() {
  std::vector<int> v = {0, 1, 2, 3};
  for (int d = 4; d >= 0; d--)
    v.push_back(limit - d);
  for (int w : {4, 8, 16})
    for (int k = 1; k <= 5; k++)
      for (int d : {-1, 0, 1})
        v.push_back(k * w + d);
  return v;
}

// A clean run whose lines are the wanted answers; at the first wrong one,
// what its pair was.
void expect_answers(const Result &r, const std::vector<std::string> &wanted,
                    const std::vector<std::string> &about) {
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> got = lines(r.out);
  EXPECT_EQ(got.size(), wanted.size());
  for (size_t i = 0; i < std::min(got.size(), wanted.size()); i++)
    if (got[i] != wanted[i]) {
      ADD_FAILURE() << about[i] << ": answered " << got[i] << ", not "
                    << wanted[i];
      break;
    }
}

// Random pairs in one input, answered alike by every build and by both
// models, the bit vectors (apart from the table's method) and the table row
// by row (apart from the long lines' method, which a test-only build takes
// for every pair): lines of 0 to `limit` bytes, many around the blocks' edges,
// drawn from 1 to 254 byte values (all that a line can hold); equal lines, a
// line and a subsequence of it, lines without a common byte, and lines followed
// by a zero byte and bytes that must not count.
TEST(Commonseq, EveryLevelMatchesModels) {
  const unsigned seed = 20261211;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  const std::vector<int> edge = edges();
  auto length = [&] {
    int kind = pick(0, 2);
    return kind == 0   ? pick(0, limit)
           : kind == 1 ? edge[pick(0, int(edge.size()) - 1)]
                       : pick(0, 64);
  };
  auto draw = [&](int n, const std::string &from) {
    std::string s;
    for (int i = 0; i < n; i++)
      s += from[pick(0, int(from.size()) - 1)];
    return s;
  };
  std::string in, want;
  std::vector<std::string> about; // each pair, for a failure
  for (int p = 0; p < 3000; p++) {
    std::string all = bytes(254);
    std::shuffle(all.begin(), all.end(), rng);
    const int values = p % 4 == 0 ? pick(1, 4) : pick(1, 254);
    std::string line[2];
    line[0] = draw(length(), all.substr(0, values));
    switch (p % 8) {
    case 1: // the same line twice
      line[1] = line[0];
      break;
    case 3: // a subsequence of the first line
      for (char c : line[0])
        if (pick(0, 3))
          line[1] += c;
      break;
    case 5: // no byte in common
      line[1] = draw(length(), all.substr(std::min(values, 253)));
      break;
    default:
      line[1] = draw(length(), all.substr(0, values));
    }
    nocr(line[0]);
    nocr(line[1]);
    if (p % 2)
      std::swap(line[0], line[1]);
    const int64_t answer = lcs(line[0], line[1]);
    ASSERT_EQ(rows(line[0], line[1]), answer) << "the models, pair " << p + 1;
    want += std::to_string(answer) + "\n";
    about.push_back("pair " + std::to_string(p + 1) + ": lines of " +
                    std::to_string(line[0].size()) + " and " +
                    std::to_string(line[1].size()) + " bytes, " +
                    std::to_string(values) + " byte values");
    if (p % 11 == 5)
      line[p % 3 == 0] += nul + bytes(pick(0, 2000));
    in += line[0] + "\n" + line[1] + "\n";
  }
  const std::vector<std::string> wanted = lines(want);
  for (const variant &v : every()) {
    SCOPED_TRACE(v.label);
    atlevel at(v);
    expect_answers(run(v.path, in), wanted, about);
  }
  EXPECT_EQ(lcs("ABCBDAB", "BDCABA"), 4);
  EXPECT_EQ(lcs(std::string(limit, 'a'), std::string(1000, 'a')), 1000);
  EXPECT_EQ(rows("ABCBDAB", "BDCABA"), 4);
}

// Random pairs of lines that both take the long lines' method, `limit` + 1 to
// 3000 bytes, against the table row by row, through a pipe and from a file, on
// every build: lines over 2 to 253 byte values, of lengths at and around the
// edges of the method's 64-bit words, a line and a copy of it with a few
// bytes changed, dropped or put in (long answers with many rises), a line
// and a subsequence of it with bytes put in, and lines followed by a zero
// byte and bytes that must not count.
TEST(Commonseq, LongLinesMatchTable) {
  const unsigned seed = 20261215;
  SCOPED_TRACE("seed " + std::to_string(seed));
  gen r{std::mt19937(seed)};
  // A copy of s with about one byte in `every` changed, dropped, or with
  // bytes of `from` put in before it.
  auto edit = [&](const std::string &s, size_t every, const std::string &from) {
    std::string t;
    for (char c : s)
      switch (r.pick(0, 3 * every - 1)) {
      case 0: // changed
        t += from[r.pick(0, from.size() - 1)];
        break;
      case 1: // dropped
        break;
      case 2: // bytes put in
        t += r.draw(r.pick(1, 3), from) + c;
        break;
      default:
        t += c;
      }
    return t;
  };
  auto edge = [&] {
    const size_t blocks = r.pick(16, 46);
    return 64 * blocks - 1 + r.pick(0, 2);
  };
  std::string in, want;
  std::vector<std::string> about;
  for (int p = 0; p < 120; p++) {
    std::string all = bytes(254);
    std::shuffle(all.begin(), all.end(), r.rng);
    const size_t values = p % 3 == 0 ? r.pick(2, 4) : r.pick(2, 253);
    const std::string from = all.substr(0, values);
    std::string line[2];
    switch (p % 4) {
    case 0: // random lengths
      line[0] = r.draw(r.pick(limit + 1, 3000), from);
      line[1] = r.draw(r.pick(limit + 1, 3000), from);
      break;
    case 1: // lengths around the words' edges
      line[0] = r.draw(edge(), from);
      line[1] = r.draw(edge(), from);
      break;
    case 2: // a copy with a few edits
      line[0] = r.draw(r.pick(limit + 1, 3000), from);
      line[1] = edit(line[0], r.pick(3, 60), from);
      break;
    default: // a subsequence with bytes put in
      line[0] = r.draw(r.pick(limit + 1, 3000), from);
      for (char c : line[0])
        if (r.pick(0, 5))
          line[1] += c;
      line[1] = edit(line[1], 20, from);
    }
    if (line[1].size() < limit + 1)
      line[1] += r.draw(limit + 1 - line[1].size(), from);
    nocr(line[0]);
    nocr(line[1]);
    if (p % 2)
      std::swap(line[0], line[1]);
    want += std::to_string(rows(line[0], line[1])) + "\n";
    about.push_back("pair " + std::to_string(p + 1) + ": lines of " +
                    std::to_string(line[0].size()) + " and " +
                    std::to_string(line[1].size()) + " bytes, " +
                    std::to_string(values) + " byte values");
    if (p % 7 == 3)
      line[p % 2] += nul + bytes(r.pick(0, 3000));
    in += line[0] + "\n" + line[1] + "\n";
  }
  const std::vector<std::string> wanted = lines(want);
  for (const variant &v : every()) {
    atlevel at(v);
    for (bool file : {false, true}) {
      SCOPED_TRACE(v.label + (file ? ", from a file" : ", piped"));
      expect_answers(file ? run_file(v.path, in) : run(v.path, in), wanted,
                     about);
    }
  }
}

// The table and the long lines' method, at every level, agree on every
// length of line that the table takes, each length from 0 to `limit` once as
// the first line and once as the second, beside a line of random length,
// over 2 to 26 byte values.
TEST(Commonseq, BothMethodsAgreeOnEveryLength) {
  if (!*LONG_BUILD)
    GTEST_SKIP() << "no build of the long lines' method here";
  const unsigned seed = 20261213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::string in;
  for (int n = 0; n <= limit; n++)
    for (int first = 0; first < 2; first++) {
      const int values = 2 + static_cast<int>(rng() % 25);
      std::string line[2];
      line[first] = std::string(static_cast<size_t>(n), ' ');
      line[!first] = std::string(rng() % (limit + 1), ' ');
      for (auto &l : line)
        for (char &c : l)
          c = static_cast<char>('a' + rng() % static_cast<unsigned>(values));
      in += line[0] + "\n" + line[1] + "\n";
    }
  Result table = run(PROGRAM, in);
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(lines(table.out).size(), size_t(2 * (limit + 1)));
  const std::vector<std::string> want = lines(table.out);
  for (const variant &v : variants(LONG_BUILD)) {
    SCOPED_TRACE(v.label);
    atlevel at(v);
    Result words = run(v.path, in);
    EXPECT_EQ(words.status, 0);
    EXPECT_EQ(words.err, "");
    const std::vector<std::string> got = lines(words.out);
    EXPECT_EQ(got.size(), want.size());
    for (size_t i = 0; i < std::min(got.size(), want.size()); i++)
      if (got[i] != want[i]) {
        ADD_FAILURE() << "pair " << i + 1 << ": the table gives " << want[i]
                      << ", the long lines' method " << got[i];
        break;
      }
  }
}

// Random pairs of long lines, `limit` + 1 to 100,000 bytes, mixed with pairs of
// short ones, through a pipe and from a file (so lines run across the
// chunks' edges), against the row-by-row model: lines over 2 to 253 byte
// values, some followed by a zero byte and bytes that must not count. The
// longest pairs, whose table the model would take long to fill, are built
// with a known answer: a line and a subsequence of it, or two lines without
// a byte in common. The last line is long and unpaired.
TEST(Commonseq, LongLinesMatchModel) {
  const unsigned seed = 20261214;
  SCOPED_TRACE("seed " + std::to_string(seed));
  gen r{std::mt19937(seed)};
  std::string in, want;
  std::vector<std::string> about;
  for (int p = 0; p < 60; p++) {
    std::string all = bytes(254);
    std::shuffle(all.begin(), all.end(), r.rng);
    const size_t values = p % 3 == 0 ? r.pick(2, 4) : r.pick(2, 253);
    const std::string from = all.substr(0, values);
    std::string line[2];
    int64_t answer;
    switch (p % 5) {
    case 0: // pairs of short lines between the long ones
      line[0] = r.draw(r.pick(0, limit), from);
      line[1] = r.draw(r.pick(0, limit), from);
      answer = rows(nocr(line[0]), nocr(line[1]));
      break;
    case 1: // a long line and a subsequence of it
      line[0] = r.draw(r.pick(limit + 1, 100000), from);
      for (char c : nocr(line[0]))
        if (r.rng() % 4)
          line[1] += c;
      answer = static_cast<int64_t>(nocr(line[1]).size());
      break;
    case 2: // no byte in common
      line[0] = r.draw(r.pick(limit + 1, 100000), from);
      line[1] =
          r.draw(r.pick(0, 100000), all.substr(std::min<size_t>(values, 253)));
      nocr(line[0]);
      nocr(line[1]);
      answer = 0;
      break;
    default: // a long line and a line short enough for the model
      line[0] = r.draw(r.pick(limit + 1, 100000), from);
      line[1] = r.draw(r.pick(0, 1500), from);
      answer = rows(nocr(line[0]), nocr(line[1]));
    }
    if (p % 2)
      std::swap(line[0], line[1]);
    want += std::to_string(answer) + "\n";
    about.push_back("pair " + std::to_string(p + 1) + ": lines of " +
                    std::to_string(line[0].size()) + " and " +
                    std::to_string(line[1].size()) + " bytes, " +
                    std::to_string(values) + " byte values");
    if (p % 7 == 3)
      line[p % 2] += nul + bytes(r.pick(0, 70000));
    in += line[0] + "\n" + line[1] + "\n";
  }
  in += bytes(70000); // unpaired, without a line feed
  const std::vector<std::string> wanted = lines(want);
  for (const variant &v : every()) {
    atlevel at(v);
    for (bool file : {false, true}) {
      SCOPED_TRACE(v.label + (file ? ", from a file" : ", piped"));
      expect_answers(file ? run_file(v.path, in) : run(v.path, in), wanted,
                     about);
    }
  }
}

// Whatever arrives, the run ends by itself with 0, or with 1 and one line.
// Besides random and mutated bytes, runs of bytes put into lines of 1000
// bytes take some over the table's `limit`.
TEST(Commonseq, SurvivesRandomAndMutatedInput) {
  const std::string valid =
      "ABCBDAB\nBDCABA\n\nxyz\n" + bytes(limit) + "\n" + bytes(1000) + "\r\n";
  const char chars[] = "ab\n\n\r\0\xff";
  const std::string alphabet(chars, sizeof chars - 1);
  std::mt19937 rng(7);
  std::vector<std::string> runs;
  for (int i = 0; i < 20; i++) {
    std::string in = valid;
    for (int k = 0; k < 4; k++) {
      const size_t where = rng() % (in.size() + 1), n = 1 + rng() % 40;
      in.insert(where, n, alphabet[rng() % alphabet.size()]);
    }
    runs.push_back(in);
  }
  check_robust(PROGRAM, valid, alphabet, runs);
}

} // namespace

// Driven as a coprocess: each answer comes while the input stays open.
TEST(Commonseq, AnswersWhileTheInputStaysOpen) {
  check_conversation(PROGRAM, {{"ABCBDAB\nBDCABA\n", "4\n"},
                               {"\nxyz\n", "0\n"},
                               {"abc\n", ""},
                               {"abc\n", "3\n"}});
}

// Every level reads lines as the plain one does, through a pipe and from a
// file: lines of every length up to the table's `limit` bytes, across the
// chunks' boundaries, with carriage returns and zero bytes; in some inputs a
// longer line (by a little, by a chunk, by 1 MiB), and an unpaired last line
// or one without its line feed.
TEST(Commonseq, LevelsAgree) {
  const unsigned seed = 20261212;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string common = "ABCab \r\t";
  std::vector<std::string> ins;
  for (int i = 0; i < 16; i++) {
    std::string in;
    size_t size = i % 4 == 0 ? rng() % 3000 : 60000 + rng() % 150000;
    while (in.size() < size) {
      size_t n = rng() % 3 == 0 ? 990 + rng() % 15 : rng() % 200;
      for (size_t j = 0; j < n; j++) {
        unsigned r = rng() % 400;
        in += r == 0    ? '\0'
              : r < 300 ? common[rng() % common.size()]
                        : char(rng());
      }
      if (rng() % 300 == 0 && i % 2 == 1) {
        const size_t over[] = {1, 70000, 1 << 20};
        in += std::string(limit - n % (limit + 1) + over[rng() % 3], 'z');
      }
      in += '\n';
    }
    if (i % 3 == 1)
      in.pop_back();
    if (i % 3 == 2)
      in += "unpaired";
    ins.push_back(in);
  }
  check_levels(PROGRAM, ins);
}
