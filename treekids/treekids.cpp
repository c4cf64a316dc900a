// treekids: the children of every node of a tree, from its breadth-first
// order and its pre-order; of the trees that fit both, the one with the
// fewest levels.
#include "util.hpp"

namespace {

const int most = 1009; // nodes in a case, and the largest label

int bfs[1010];         // the breadth-first order as read
int dfs[1010];         // the pre-order as read
int level[1010];       // by label: 1 for the root, 0 while not given
int child[1010][1010]; // by label: the count, then the children in pre-order
int used;              // labels 1 to used hold what the last case wrote

// Reads the n labels of one order into seq, each from 1 to n and each once;
// with a root, the order must begin with it.
void readseq(int *seq, int n, const char *name, int root) {
  static bool seen[1010];
  for (int i = 0; i < n; i++) {
    if (!token())
      fail(tokline, "input ends before the %d label%s of the %s", n,
           n == 1 ? "" : "s", name);
    long long v;
    int r = tonum(1, n, &v);
    if (r == notnum)
      fail(tokline, "expected a label from 1 to %d, found \"%s\"", n, quoted());
    if (r != got)
      fail(tokline, "\"%s\" is not a label from 1 to %d", quoted(), n);
    if (seen[v])
      fail(tokline, "label %lld occurs twice in the %s", v, name);
    if (i == 0 && root && v != root)
      fail(tokline, "the breadth-first order starts at %d but the %s at %lld",
           root, name, v);
    seen[v] = true;
    seq[i] = static_cast<int>(v);
  }
  for (int i = 0; i < n; i++)
    seen[seq[i]] = false;
}

// Whether the child lists make a tree whose breadth-first order is bfs and
// whose pre-order is dfs, all n labels included.
bool fits(int n) {
  int q = 1; // bfs serves as the queue: bfs[0] to bfs[q-1] are in it
  for (int h = 0; h < q; h++)
    for (int c = 1; c <= child[bfs[h]][0]; c++)
      if (q == n || bfs[q++] != child[bfs[h]][c])
        return false;
  if (q != n)
    return false;
  static int path[1010], next[1010]; // the nodes from the root down
  int top = 0, p = 1;
  path[0] = dfs[0];
  next[0] = 1;
  while (top >= 0) {
    int *row = child[path[top]];
    if (next[top] > row[0]) {
      top--;
    } else {
      int c = row[next[top]++];
      if (p == n || dfs[p++] != c)
        return false;
      path[++top] = c;
      next[top] = 1;
    }
  }
  return p == n;
}

void prg(int n) {
  // Every case starts with level and child all zero. The last case wrote
  // only labels 1 to used, and each row of child only up to its count, so
  // clearing just that much gives the same tables for a fraction of the
  // cost of rewriting all 4 MB.
  for (int k = 1; k <= used; k++) {
    memset(child[k], 0, sizeof child[k][0] * (child[k][0] + 1u));
    level[k] = 0;
  }
  used = n;

  readseq(bfs, n, "breadth-first order", 0);
  readseq(dfs, n, "pre-order", bfs[0]);
  level[bfs[0]] = 1;

  // Levels: each wrap of the cursor over positions 1 to n-1 of dfs opens a
  // new level. Every later label of bfs is there, since the two orders hold
  // the same labels and start alike, so each search ends within one wrap.
  int depth = 2, cursor = 1;
  for (int i = 1; i < n; i++) {
    while (dfs[cursor] != bfs[i])
      if (++cursor == n) {
        cursor = 1;
        depth++;
      }
    level[bfs[i]] = depth;
  }

  // Children: the labels one level down, up to the next label of the same
  // level in the pre-order.
  for (int i = 0; i < n; i++) {
    int v = dfs[i];
    for (int j = i + 1; j < n && level[dfs[j]] != level[v]; j++)
      if (level[dfs[j]] == level[v] + 1)
        child[v][++child[v][0]] = dfs[j];
  }

  if (!fits(n))
    fail(tokline, "no tree has this breadth-first order and this pre-order");

  for (int k = 1; k <= n; k++) {
    outu(static_cast<unsigned>(k));
    outc(':');
    for (int c = 1; c <= child[k][0]; c++) {
      outc(' ');
      outu(static_cast<unsigned>(child[k][c]));
    }
    outc('\n');
  }
}

const char help[] = R"(usage: treekids < cases
Reads cases of a node count N (at most 1009), the labels 1 to N in
breadth-first order and then in pre-order, and prints for each label
"k:" and the children of k; where several trees fit, the one with the
fewest levels.
Example: echo '3 1 2 3 1 2 3' | treekids   prints 1: 2 3, 2: and 3:.
)";

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "treekids", "case", help);
  for (item = 1; token(); item++) {
    long long n;
    int r = tonum(INT_MIN, most, &n);
    if (r == toolarge)
      fail(tokline,
           "the node count \"%s\" is more than the %d nodes that a case may "
           "have",
           quoted(), most);
    if (r != got)
      notint(r, "node count");
    if (n > 0)
      prg(static_cast<int>(n));
  }
  return finish();
}
