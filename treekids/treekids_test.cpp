#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "run.hpp"
#include "treekids.hpp"

namespace {

// A tree by label: kids[v] lists the children of v in order; entry 0 unused.
using Kids = std::vector<std::vector<int>>;

std::vector<int> bfsof(const Kids &kids, int root) {
  std::vector<int> q{root};
  for (size_t h = 0; h < q.size() && q.size() < kids.size(); h++)
    q.insert(q.end(), kids[q[h]].begin(), kids[q[h]].end());
  return q;
}

// Without recursion, for trees of a million levels: a stack of the nodes
// still due, each node's children pushed last one first. A node met twice
// (lists that are no tree) ends it.
std::vector<int> preof(const Kids &kids, int root) {
  std::vector<int> to, due{root};
  std::vector<char> met(kids.size());
  while (!due.empty() && to.size() < kids.size()) {
    int v = due.back();
    due.pop_back();
    if (met[v]++)
      break;
    to.push_back(v);
    due.insert(due.end(), kids[v].rbegin(), kids[v].rend());
  }
  return to;
}

// The levels of a tree, counted one level of the breadth-first order at a
// time.
int height(const Kids &kids, int root) {
  std::vector<int> row{root}, next;
  int h = 0;
  for (; !row.empty() && h < int(kids.size()); h++, row.swap(next)) {
    next.clear();
    for (int v : row)
      next.insert(next.end(), kids[v].begin(), kids[v].end());
  }
  return h;
}

std::string show(const Kids &kids) {
  std::string s;
  for (size_t k = 1; k < kids.size(); k++) {
    s += std::to_string(k) + ":";
    for (int c : kids[k])
      s += " " + std::to_string(c);
    s += "\n";
  }
  return s;
}

std::string words(const std::vector<int> &v) {
  std::string s;
  for (int x : v)
    s += " " + std::to_string(x);
  return s;
}

// One case of input: N, then the two orders of the tree.
std::string input(const Kids &kids, int root) {
  return std::to_string(kids.size() - 1) + "\n" + words(bfsof(kids, root)) +
         "\n" + words(preof(kids, root)) + "\n";
}

TEST(Treekids, DocumentedCases) {
  check(PROGRAM, {
                     {"1\n1\n1\n", "1:\n", "", 0},
                     {"2\n2 1\n2 1\n", "1:\n2: 1\n", "", 0},
                     {"6\n1 2 3 4 5 6\n1 2 4 5 3 6\n",
                      "1: 2 3\n2: 4 5\n3: 6\n4:\n5:\n6:\n", "", 0},
                     {"4\n1 2 3 4\n1 2 3 4\n", "1: 2 3 4\n2:\n3:\n4:\n", "", 0},
                     {"5\n1 2 3 4 5\n1 2 4 5 3\n",
                      "1: 2 3\n2: 4 5\n3:\n4:\n5:\n", "", 0},
                     {"7\n3 1 6 2 5 7 4\n3 1 2 5 6 7 4\n",
                      "1: 2 5\n2:\n3: 1 6\n4:\n5:\n6: 7 4\n7:\n", "", 0},
                 });
}

TEST(Treekids, CountsOfZeroOrLessAndLayout) {
  check(PROGRAM,
        {
            {"", "", "", 0},
            {" \n\t\n", "", "", 0},
            {"0\n", "", "", 0},
            {"0 -5 -2147483648", "", "", 0},
            {"0\n2 1 2 1 2\n-1\n1 1 1", "1: 2\n2:\n1:\n", "", 0},
            {"3 2 1 3 2 1 3", "1:\n2: 1 3\n3:\n", "", 0},
            {"\r\n3\r\n+2 01 3\v\f2\t1 3", "1:\n2: 1 3\n3:\n", "", 0},
            {"6 1 2 3 4 5 6 1 2 4 5 3 6 2 2 1 2 1 1 1 1",
             "1: 2 3\n2: 4 5\n3: 6\n4:\n5:\n6:\n1:\n2: 1\n1:\n", "", 0},
        });
}

// Wide and deep cases leave full rows and many levels behind; the small
// cases after them must not see any of it.
TEST(Treekids, SmallCasesAfterLargeOnes) {
  const int n = rows - 1;
  Kids star(n + 1), comb(n + 1);
  for (int v = 2; v <= n; v++)
    star[1].push_back(v);
  // Spine 1, 2, ..., 505; spine node v also has the leaf v + 505, after v + 1.
  for (int v = 1; v < 505; v++)
    comb[v] = {v + 1, v + 505};
  std::string in = input(star, 1) + input(comb, 1), want = show(star);
  want += show(comb);
  in += "7\n3 1 6 2 5 7 4\n3 1 2 5 6 7 4\n"
        "3 1 2 3 1 2 3\n"
        "5\n1 2 3 4 5\n1 2 4 5 3\n";
  want += "1: 2 5\n2:\n3: 1 6\n4:\n5:\n6: 7 4\n7:\n"
          "1: 2 3\n2:\n3:\n"
          "1: 2 3\n2: 4 5\n3:\n4:\n5:\n";
  Result r = run(PROGRAM, in);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(height(comb, 1), 505);
}

// The line is that of the offending token; for input that ends inside a
// case, the line of its last token; for orders that fit no tree, the line of
// the pre-order's first label where the orders begin with different labels,
// else that of its last label, also where the fault lies before it. The last
// pair of orders that fit no tree gives child lists 1: 2 3, 2: 4, 3: 5, 4: 6,
// which have the breadth-first order but not the pre-order.
TEST(Treekids, RejectsBadInput) {
  const std::string range = " is not a number from -2147483648 to 2147483647\n";
  // The fewest nodes that take grown storage, and the most that the tables
  // take.
  const std::string big = std::to_string(rows), small = std::to_string(rows - 1);
  // clang-format off
  check(PROGRAM, {
      {"1 1 1\nabc 1\n", "1:\n", "treekids: line 2: case 2: expected an integer as the node count, found \"abc\"\n", 1},
      {"0 -1 1 1 1 1.5", "1:\n", "treekids: line 1: case 4: expected an integer as the node count, found \"1.5\"\n", 1},
      {"1 1 1\n\n" + big + " 1", "1:\n", "treekids: line 3: case 2: input ends before the " + big + " labels of the breadth-first order\n", 1},
      {"2147483647", "", "treekids: line 1: case 1: input ends before the 2147483647 labels of the breadth-first order\n", 1},
      {"2000000000\n1 2\n3\n", "", "treekids: line 3: case 1: input ends before the 2000000000 labels of the breadth-first order\n", 1},
      {"2000000000 1999999999 3 1999999999", "", "treekids: line 1: case 1: label 1999999999 occurs twice in the breadth-first order\n", 1},
      {"2147483648", "", "treekids: line 1: case 1: the node count \"2147483648\"" + range, 1},
      {"\n99999999999999999999999999", "", "treekids: line 2: case 1: the node count \"999999999999999999999999...\"" + range, 1},
      {"-2147483649", "", "treekids: line 1: case 1: the node count \"-2147483649\"" + range, 1},
      {"1 1 1\n" + small + "\n", "1:\n", "treekids: line 2: case 2: input ends before the " + small + " labels of the breadth-first order\n", 1},
      {"3\n1 2 3\n1 2", "", "treekids: line 3: case 1: input ends before the 3 labels of the pre-order\n", 1},
      {"1 1 1\n1\n", "1:\n", "treekids: line 2: case 2: input ends before the 1 label of the breadth-first order\n", 1},
      {"1\n1\n\n", "", "treekids: line 2: case 1: input ends before the 1 label of the pre-order\n", 1},
      {"3\n1 2 3\n1 2\n\n", "", "treekids: line 3: case 1: input ends before the 3 labels of the pre-order\n", 1},
      {"3\n1 2 x\n", "", "treekids: line 2: case 1: expected a label from 1 to 3, found \"x\"\n", 1},
      {"3\n1 2 3\n1 2 3x\n", "", "treekids: line 3: case 1: expected a label from 1 to 3, found \"3x\"\n", 1},
      {"3\n1 2 4\n1 2 3\n", "", "treekids: line 2: case 1: \"4\" is not a label from 1 to 3\n", 1},
      {"3\n1 2 3\n0 2 3\n", "", "treekids: line 3: case 1: \"0\" is not a label from 1 to 3\n", 1},
      {"3\n-1 2 3\n", "", "treekids: line 2: case 1: \"-1\" is not a label from 1 to 3\n", 1},
      {"3\n1 2 4294967297\n", "", "treekids: line 2: case 1: \"4294967297\" is not a label from 1 to 3\n", 1},
      {"2 1 2 1 99999999999999999999999999999", "", "treekids: line 1: case 1: \"999999999999999999999999...\" is not a label from 1 to 2\n", 1},
      {"3\n1 2\n1\n1 2 3\n", "", "treekids: line 3: case 1: label 1 occurs twice in the breadth-first order\n", 1},
      {"3\n1 2 3\n1 3\n3\n", "", "treekids: line 4: case 1: label 3 occurs twice in the pre-order\n", 1},
      {"4\n1 2\n2\n3 4\n", "", "treekids: line 3: case 1: label 2 occurs twice in the breadth-first order\n", 1},
      {"4\n1\n1 2 3\n", "", "treekids: line 3: case 1: label 1 occurs twice in the breadth-first order\n", 1},
      {"4\n1 0\n2 3\n", "", "treekids: line 2: case 1: \"0\" is not a label from 1 to 4\n", 1},
      {"4\n1 2\n3 5\n", "", "treekids: line 3: case 1: \"5\" is not a label from 1 to 4\n", 1},
      {"1 1 1\n3\n1 2 3\n2 1 3\n", "1:\n", "treekids: line 4: case 2: the breadth-first order starts at 1 but the pre-order at 2\n", 1},
      {"1 1 1\n3\n1 2 3\n1 3\n2\n", "1:\n", "treekids: line 5: case 2: no tree has this breadth-first order and this pre-order\n", 1},
      {"3\n2 1 3\n1\n2 3\n", "", "treekids: line 3: case 1: the breadth-first order starts at 2 but the pre-order at 1\n", 1},
      {"6\n1 2 3 4 5 6\n1 2 4\n3 6\n\n5\n\n", "", "treekids: line 6: case 1: no tree has this breadth-first order and this pre-order\n", 1},
      {"6\n1 2 3 4 5 6\n1 2 4 3 6 5\n", "", "treekids: line 3: case 1: no tree has this breadth-first order and this pre-order\n", 1},
      {"3 1 2 \x01\x80\"\\", "", "treekids: line 1: case 1: expected a label from 1 to 3, found \"\\x01\\x80\\x22\\x5c\"\n", 1},
  });
  // clang-format on
}

TEST(Treekids, NulByteIsQuoted) {
  Result r = run(PROGRAM, std::string("1 1 1 a\0b", 9));
  EXPECT_EQ(r.out, "1:\n");
  EXPECT_EQ(r.err, "treekids: line 1: case 2: expected an integer as the "
                   "node count, found \"a\\x00b\"\n");
  EXPECT_EQ(r.status, 1);
}

// The longest quote: quotewidth bytes, each as \xHH, then "...".
TEST(Treekids, LongTokenIsCut) {
  std::string want;
  for (size_t i = 0; i < quotewidth; i++)
    want += "\\xff";
  Result r = run(PROGRAM, "1 1 1\n" + std::string(30, '\xff'));
  EXPECT_EQ(r.out, "1:\n");
  EXPECT_EQ(r.err, "treekids: line 2: case 2: expected an integer as the "
                   "node count, found \"" +
                       want + "...\"\n");
  EXPECT_EQ(r.status, 1);
}

// The longest output line of the tables' way: every other node under the
// root, the last label.
TEST(Treekids, LargestCase) {
  const int n = rows - 1;
  std::string order = " " + std::to_string(n), line = std::to_string(n) + ":";
  for (int k = 1; k < n; k++) {
    order += " " + std::to_string(k);
    line += " " + std::to_string(k);
  }
  std::string want;
  for (int k = 1; k < n; k++)
    want += std::to_string(k) + ":\n";
  want += line + "\n";
  check(PROGRAM, {{std::to_string(n) + "\n" + order + "\n" + order + "\n", want,
                   "", 0}});
}

// Input read from a file comes in chunks of 64 KiB: labels and line feeds
// that meet a chunk boundary, and the lines counted across it.
TEST(Treekids, ChunkBoundaries) {
  const size_t k = chunksize;
  const std::string two = "1:\n2: 1\n";
  std::string ten = " 1 2 3 4 5 6 7 8 9 10", star = "1:" + ten.substr(2) + "\n";
  for (int v = 2; v <= 10; v++)
    star += std::to_string(v) + ":\n";
  // clang-format off
  check_file(PROGRAM, {
      {at(k - 1, "10" + ten + ten), star, "", 0},
      {at(k - 2, "10" + ten + ten), star, "", 0},
      {at(k - 19, "10" + ten + ten), star, "", 0},
      {at(k - 1, "2 2 1 2 1"), two, "", 0},
      {at(k - 1, "\n2\n2 1\n2 1\n", ' '), two, "", 0},
      {at(k - 3, "2 2 1\n2 1\n2 1 2\n1 3\n"), two, "treekids: line 65537: case 2: \"3\" is not a label from 1 to 2\n", 1},
      {at(k - 3, "3 1 23 1 2 3"), "", "treekids: line 65534: case 1: \"23\" is not a label from 1 to 3\n", 1},
      {at(k + 1, "3 1 2 3 1 2"), "", "treekids: line 65538: case 1: input ends before the 3 labels of the pre-order\n", 1},
  });
  // clang-format on
}

TEST(Treekids, Arguments) { check_arguments(PROGRAM, "treekids"); }

TEST(Treekids, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "treekids", slurp(EXAMPLE));
}

// Many answers into a pipe whose reader closes it early (`| head -c1`): the
// program is ended by SIGPIPE, status 141.
TEST(Treekids, EndedByClosedPipe) {
  check_closed_pipe(PROGRAM, repeat("1 1 1\n", 300000));
}

// Every pair of orders of `n` labels that some tree has, each with the tree
// of fewest levels among the trees that have it. An ordered tree is its
// pre-order with the level of each node in it: 1 for the first, then from 2
// to one more than the level before; a node's parent is the nearest node
// before it one level up. No pair has two trees of fewest levels: the levels
// must rise along the breadth-first order wherever the position in the
// pre-order falls, a tree whose levels rise nowhere else has the fewest, and
// the pre-order with the levels is the whole tree.
std::map<std::pair<std::vector<int>, std::vector<int>>, Kids> pairs(int n) {
  std::map<std::pair<std::vector<int>, std::vector<int>>, Kids> best;
  std::map<std::pair<std::vector<int>, std::vector<int>>, int> ties;
  std::vector<int> pre(n);
  std::iota(pre.begin(), pre.end(), 1);
  do {
    std::vector<int> lev(n, 2);
    lev[0] = 1;
    while (true) {
      Kids kids(n + 1);
      for (int i = 1; i < n; i++) {
        int j = i - 1;
        while (lev[j] != lev[i] - 1)
          j--;
        kids[pre[j]].push_back(pre[i]);
      }
      auto key = std::make_pair(bfsof(kids, pre[0]), pre);
      auto it = best.find(key);
      int h = height(kids, pre[0]);
      if (it == best.end() || h < height(it->second, pre[0])) {
        best[key] = kids;
        ties[key] = 1;
      } else if (h == height(it->second, pre[0])) {
        ties[key]++;
      }
      // Next sequence of levels: 1, then each at most one more than before.
      int i = n - 1;
      while (i > 0 && lev[i] > lev[i - 1])
        lev[i--] = 2;
      if (i == 0)
        break;
      lev[i]++;
    }
  } while (std::next_permutation(pre.begin(), pre.end()));
  for (const auto &t : ties)
    EXPECT_EQ(t.second, 1) << "two trees of fewest levels";
  return best;
}

// Every pair of orders of 1 to 6 labels that start alike: a pair that some
// tree has prints that tree of fewest levels (all of them in one run), and
// any other pair is rejected after the answer to a case before it. Each
// rejected pair is a run of its own: all of them up to 5 labels, one in 100
// in 300 of 6; under an emulator, where a run is slow, one in 25 and one in
// 5000.
TEST(Treekids, EveryPairOfSmallOrders) {
  const bool slow = *EMULATOR;
  std::string in, want;
  int64_t rejected = 0;
  for (int n = 1; n <= 6; n++) {
    const int64_t every = n < 6 ? (slow ? 25 : 1) : (slow ? 5000 : 300);
    auto fit = pairs(n);
    std::vector<int> b(n);
    std::iota(b.begin(), b.end(), 1);
    do {
      std::vector<int> d(b);
      std::sort(d.begin() + 1, d.end());
      do {
        std::string one = std::to_string(n) + words(b) + words(d) + "\n";
        auto it = fit.find({b, d});
        if (it != fit.end()) {
          in += one;
          want += show(it->second);
          continue;
        }
        if (rejected++ % every != 0)
          continue;
        SCOPED_TRACE(one);
        Result r = run(PROGRAM, "1 1 1\n" + one);
        EXPECT_EQ(r.out, "1:\n");
        EXPECT_EQ(r.err, "treekids: line 2: case 2: no tree has this "
                         "breadth-first order and this pre-order\n");
        EXPECT_EQ(r.status, 1);
      } while (std::next_permutation(d.begin() + 1, d.end()) && !HasFailure());
    } while (std::next_permutation(b.begin(), b.end()));
  }
  Result r = run(PROGRAM, in);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, want);
}

// A random tree of n nodes in a given shape, its labels shuffled so that the
// root may carry any of them, and its children in random order.
Kids tree(int n, int shape, std::mt19937 &rng, int &root) {
  std::vector<int> parent(n, -1);
  for (int i = 1; i < n; i++) {
    int r = static_cast<int>(rng() % static_cast<unsigned>(i));
    switch (shape) {
    case 0: // chain
      parent[i] = i - 1;
      break;
    case 1: // star
      parent[i] = 0;
      break;
    case 2: // bushy: any earlier node
      parent[i] = r;
      break;
    case 3: // deep: one of the last three
      parent[i] = i - 1 - r % 3;
      break;
    case 4: // balanced binary
      parent[i] = (i - 1) / 2;
      break;
    case 6: // comb: spine nodes 0, 2, 4, ... each with a leaf
      parent[i] = i % 2 ? i - 1 : i - 2;
      break;
    default: // a few wide nodes near the root
      parent[i] = r % 4;
    }
  }
  std::vector<int> label(n);
  std::iota(label.begin(), label.end(), 1);
  std::shuffle(label.begin(), label.end(), rng);
  Kids kids(n + 1);
  for (int i = 1; i < n; i++)
    kids[label[parent[i]]].push_back(label[i]);
  for (auto &k : kids)
    std::shuffle(k.begin(), k.end(), rng);
  root = label[0];
  return kids;
}

// Parses the n lines of one case, which must be "k:" and " c" for each child.
Kids parse(const std::vector<std::string> &ls, size_t &at, int n) {
  Kids kids(n + 1);
  for (int k = 1; k <= n; k++, at++) {
    if (at == ls.size()) {
      ADD_FAILURE() << "output ends before label " << k;
      return kids;
    }
    std::istringstream s(ls[at]);
    int label, c;
    char colon;
    s >> label >> colon;
    while (s >> c)
      if (c >= 1 && c <= n)
        kids[k].push_back(c);
    EXPECT_EQ(ls[at], std::to_string(label) + ":" + words(kids[k]));
    EXPECT_EQ(label, k);
  }
  return kids;
}

// Random trees, tree t of size(t) nodes and of shape t % shapes, all in one
// input: the program must answer each with a tree whose breadth-first order
// and pre-order are the ones that went in, and no higher than the tree.
template <class Size>
void check_trees(unsigned seed, int count, int shapes, Size size) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::string in;
  std::vector<int> sizes, roots, heights;
  std::vector<std::vector<int>> bs, ds;
  for (int t = 0; t < count; t++) {
    int n = size(t, rng);
    int root;
    Kids kids = tree(n, t % shapes, rng, root);
    bs.push_back(bfsof(kids, root));
    ds.push_back(preof(kids, root));
    sizes.push_back(n);
    roots.push_back(root);
    heights.push_back(height(kids, root));
    in += input(kids, root);
  }
  Result r = run(PROGRAM, in);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> ls = lines(r.out);
  size_t at = 0;
  for (size_t t = 0; t < sizes.size() && !::testing::Test::HasFailure(); t++) {
    SCOPED_TRACE("tree " + std::to_string(t));
    Kids kids = parse(ls, at, sizes[t]);
    std::vector<int> b = bfsof(kids, roots[t]);
    EXPECT_EQ(b, bs[t]);
    if (b == bs[t]) { // a tree, so its pre-order and height are finite
      EXPECT_EQ(preof(kids, roots[t]), ds[t]);
      EXPECT_LE(height(kids, roots[t]), heights[t]);
    }
  }
  EXPECT_EQ(at, ls.size());
}

TEST(Treekids, PrintedTreeHasTheOrdersThatWentIn) {
  check_trees(20261211, 120, 6, [](int t, std::mt19937 &rng) {
    int n = t < 12 ? (t % 2 ? rows - 1 : 1 + t / 2)
                   : std::uniform_int_distribution<int>(1, rows - 1)(rng);
    return t % 3 == 0 && t >= 12 ? 1 + n % 30 : n;
  });
}

// Trees far past the nodes of the fixed tables, of every shape (a comb is
// shape 6), all in one run and checked as above; then a comb of a million
// nodes, half a million levels deep: spine nodes 1, 3, 5, ... each have the
// next spine node and then a leaf as children, so that the pre-order runs
// down the whole spine before the first leaf.
TEST(Treekids, LargeTreesOfEveryShape) {
  check_trees(20261213, 21, 7, [](int t, std::mt19937 &rng) {
    return t < 7 ? rows : t < 14 ? 100000 : rows + int(rng() % 99000);
  });

  const int n = 1000000; // even: the last spine node has only its leaf
  std::string b = "1", d = "1", want;
  for (int v = 2; v < n; v += 2)
    b += " " + std::to_string(v + 1) + " " + std::to_string(v);
  for (int v = 3; v < n; v += 2)
    d += " " + std::to_string(v);
  for (int v = n; v >= 2; v -= 2)
    d += " " + std::to_string(v);
  for (int v = 1; v <= n; v++)
    want += std::to_string(v) + ":" +
            (v % 2 == 0 ? ""
             : v + 2 <= n
                 ? " " + std::to_string(v + 2) + " " + std::to_string(v + 1)
                 : " " + std::to_string(v + 1)) +
            "\n";
  Result r = run(PROGRAM, std::to_string(n) + "\n" + b + " " +
                              std::to_string(n) + "\n" + d + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out == want) << "the comb of " << n << " nodes";
}

// Short of memory for the tables of a case, the program says so and exits
// with 1, after the answers before it. Under a limit that leaves too little
// to load the C library, the loader fails first (127); with enough, the
// case is read to where its input ends.
TEST(Treekids, OutOfMemory) {
  if (const char *why = no_memory_limit())
    GTEST_SKIP() << why;
  const int n = 3000000;
  std::string in = "1 1 1\n" + std::to_string(n) + "\n";
  for (int v = 1; v <= n; v++)
    in += std::to_string(v) + " ";
  int short_of_memory = 0;
  for (int kb = 4000; kb <= 64000; kb += 4000) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kb));
    Result r = run(
        "/bin/sh", in,
        {"-c", "ulimit -v " + std::to_string(kb) + "; exec \"$0\"", PROGRAM});
    if (r.status == 127)
      continue;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1:\n");
    if (r.err.find("out of memory") != std::string::npos) {
      EXPECT_EQ(r.err, "treekids: line 3: case 2: out of memory for a tree "
                       "of 3000000 nodes\n");
      short_of_memory++;
    } else {
      EXPECT_EQ(r.err, "treekids: line 3: case 2: input ends before the "
                       "3000000 labels of the pre-order\n");
    }
  }
  EXPECT_GT(short_of_memory, 0);
}

// Whatever arrives, the run ends by itself with 0, or with 1 and one line.
// Besides random and mutated bytes, labels swapped or changed in valid cases
// make orders that no tree has.
TEST(Treekids, SurvivesRandomAndMutatedInput) {
  const std::string valid = "6\n1 2 3 4 5 6\n1 2 4 5 3 6\n0\n"
                            "7\n3 1 6 2 5 7 4\n3 1 2 5 6 7 4\n-2\n"
                            "5 1 2 3 4 5 1 2 4 5 3\n";
  const char chars[] = "0123456789 -+\n\tx\0\xff";
  std::mt19937 rng(7);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::string> swapped;
  for (int i = 0; i < 30; i++) {
    std::string in = valid;
    for (int k = 0; k < 2; k++) {
      size_t a = rng() % in.size(), b = rng() % in.size();
      if (digit(in[a]) && digit(in[b]))
        std::swap(in[a], in[b]);
      else if (digit(in[a]))
        in[a] = static_cast<char>('1' + rng() % 7);
    }
    swapped.push_back(in);
  }
  check_robust(PROGRAM, valid, std::string(chars, sizeof chars - 1), swapped);
}

} // namespace

// Driven as a coprocess: each answer comes while the input stays open.
TEST(Treekids, AnswersWhileTheInputStaysOpen) {
  check_conversation(PROGRAM, {{"3 1 2 3 1 2 3\n", "1: 2 3\n2:\n3:\n"},
                               {"1\n1\n1\n", "1:\n"}});
}

// Every level reads as the plain one does, through a pipe and from a file:
// trees of every size with every kind of white space between the labels,
// long runs of it across the chunks' boundaries, labels with leading zeros
// or a sign, and in every other input one fault of each kind the program
// names, or an end inside a case.
TEST(Treekids, LevelsAgree) {
  const unsigned seed = 20261212;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string gaps[] = {
      " ", "\n", "\t", "\r\n", " \v\f", "\n\n\n", std::string(70, ' ')};
  const std::string faults[] = {
      "x", "0", "-1", std::to_string(rows), "99999999999999999999", std::string("3\0", 2),
      "+"};
  std::vector<std::string> ins;
  for (int i = 0; i < 16; i++) {
    std::string in;
    size_t size = i % 4 == 0 ? rng() % 400 : 60000 + rng() % 150000;
    bool faulty = i % 2 == 1;
    while (in.size() < size) {
      int n =
          rng() % 4 == 0 ? 1 + int(rng() % (rows - 1)) : 1 + int(rng() % 12);
      int root;
      Kids kids = tree(n, int(rng() % 6), rng, root);
      std::vector<int> orders[2] = {bfsof(kids, root), preof(kids, root)};
      if (faulty && rng() % 40 == 0) { // orders of no tree, or a label twice
        const size_t a = rng() % n, b = rng() % n;
        std::swap(orders[1][a], orders[1][b]);
      }
      if (faulty && n > 1 && rng() % 40 == 0)
        orders[0][1] = orders[0][0];
      in += (rng() % 10 == 0 ? "+00" : "") + std::to_string(n);
      for (const auto &order : orders)
        for (int v : order) {
          in += gaps[rng() % 7];
          if (faulty && rng() % 20000 == 0)
            in += faults[rng() % 7];
          else
            in += (rng() % 50 == 0 ? "0" : "") + std::to_string(v);
        }
      in += gaps[rng() % 7];
    }
    if (i % 4 == 3) // the input ends inside a case
      in += "5 1 2";
    ins.push_back(in);
  }
  check_levels(PROGRAM, ins);
}
