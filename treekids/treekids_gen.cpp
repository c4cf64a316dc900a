// Inputs for treekids (see testing/gen.hpp): random cases, and for the bench
// 2,000 random trees of 1,000 nodes; 2,000 combs and
// 2,000 deep random trees of 1,009 nodes; 100,000 random trees of 5 nodes;
// two random trees of 1,000,000 nodes.
// Every tree has its labels shuffled. A random tree hangs each node below any
// earlier one, a deep one below one of the last five, and both shuffle the
// order of every node's children: a deep tree has some 300 levels. A comb is a
// spine of 505 nodes with a leaf on each but the last, after its spine child,
// and has 505 levels. (With the leaf first, a star would have the same two
// orders, and fewer levels.)
#include <algorithm>
#include <numeric>
#include <vector>

#include "gen.hpp"

namespace {

std::string tree(gen &g, bool bad) {
  long n = g.pick(0, 30) ? g.pick(1, 12) : g.pick(-3, 300);
  if (bad)
    return "3 1 2 3 1 4 3" + g.gap();
  std::string s = g.num(n, true);
  if (n <= 0)
    return s;
  // A random tree whose node k hangs below one of the nodes before it; each
  // node's children in the order they were made.
  std::vector<std::vector<long>> kids(static_cast<size_t>(n));
  for (long k = 1; k < n; k++)
    kids[size_t(g.pick(0, k - 1))].push_back(k);
  std::vector<long> label(static_cast<size_t>(n));
  for (long k = 0; k < n; k++)
    label[size_t(k)] = k + 1;
  std::shuffle(label.begin(), label.end(), g.rng);
  std::vector<long> bfs{0}, pre, stack{0};
  for (size_t i = 0; i < bfs.size(); i++)
    for (long c : kids[size_t(bfs[i])])
      bfs.push_back(c);
  while (!stack.empty()) {
    long k = stack.back();
    stack.pop_back();
    pre.push_back(k);
    for (auto c = kids[size_t(k)].rbegin(); c != kids[size_t(k)].rend(); ++c)
      stack.push_back(*c);
  }
  for (const auto *order : {&bfs, &pre})
    for (long k : *order)
      s += g.num(label[size_t(k)], true);
  return s;
}

std::vector<std::vector<int>> kids;

// Without recursion, for trees of a million nodes.
void pre(int root) {
  std::vector<int> due{root};
  while (!due.empty()) {
    int v = due.back();
    due.pop_back();
    printf(" %d", v);
    due.insert(due.end(), kids[v].rbegin(), kids[v].rend());
  }
}

// The parent of node i > 0, an earlier node, in a tree of the given shape.
int parent(char shape, int i, std::mt19937 &rng) {
  if (shape == 'c') // spine nodes 0 to 504, leaves 505 to 1008
    return i <= 504 ? i - 1 : i - 505;
  if (shape == 'd')
    return std::max(0, i - 1 - static_cast<int>(rng() % 5));
  return static_cast<int>(rng() % static_cast<unsigned>(i));
}

void cases(int count, int n, char shape) {
  std::mt19937 rng(1);
  std::vector<int> label(n);
  for (int t = 0; t < count; t++) {
    std::iota(label.begin(), label.end(), 1);
    std::shuffle(label.begin(), label.end(), rng);
    kids.assign(n + 1, {});
    for (int i = 1; i < n; i++)
      kids[label[parent(shape, i, rng)]].push_back(label[i]);
    if (shape != 'c')
      for (auto &k : kids)
        std::shuffle(k.begin(), k.end(), rng);
    printf("%d\n", n);
    std::vector<int> q{label[0]};
    for (size_t h = 0; h < q.size(); h++)
      q.insert(q.end(), kids[q[h]].begin(), kids[q[h]].end());
    for (int v : q)
      printf(" %d", v);
    printf("\n");
    pre(label[0]);
    printf("\n");
  }
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, tree, 1500))
    return 0;
  if (argc < 2) {
    printf("random 2000 node 2000000\n");
    printf("deep 2000 node 2018000\n");
    printf("comb 2000 node 2018000\n");
    printf("small 100000 node 500000\n");
    printf("million 2 node 2000000\n");
  } else if (strcmp(argv[1], "random") == 0) {
    cases(2000, 1000, 'r');
  } else if (strcmp(argv[1], "deep") == 0) {
    cases(2000, 1009, 'd');
  } else if (strcmp(argv[1], "comb") == 0) {
    cases(2000, 1009, 'c');
  } else if (strcmp(argv[1], "small") == 0) {
    cases(100000, 5, 'r');
  } else if (strcmp(argv[1], "million") == 0) {
    cases(2, 1000000, 'r');
  }
  return 0;
}
