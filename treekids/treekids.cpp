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
int pos[1010];         // by label: its position in dfs
int last[1010];        // by level: the last label of it met in dfs, 0 for none

// Reads the n labels of one order into seq, each from 1 to n and each once;
// with a root, the order must begin with it.
void readseq(int *seq, int n, const char *name, int root) {
  static bool seen[1010];
  for (int i = 0; i < n; i++) {
    if (!token())
      fail(tokline, "input ends before the %d labels of the %s", n, name);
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

  // Levels: the breadth-first order runs through one level, then the next;
  // within a level it meets the labels in the order of the pre-order, so a
  // new level begins wherever the position in dfs falls. The root is at
  // position 0 of both orders, so bfs[1] always gets level 2.
  for (int i = 0; i < n; i++)
    pos[dfs[i]] = i;
  level[bfs[0]] = 1;
  int depth = 2;
  for (int i = 1; i < n; i++) {
    depth += pos[bfs[i]] < pos[bfs[i - 1]];
    level[bfs[i]] = depth;
  }

  // Children: a label of level l + 1 is a child of the last label of level l
  // before it in dfs, if there is one. Whatever the two orders, the labels
  // that the pass gives a node are those one level down that come after it
  // and before the next label of its own level, in the order of dfs.
  last[1] = dfs[0];
  for (int l = 2; l <= depth; l++)
    last[l] = 0;
  for (int j = 1; j < n; j++) {
    int v = dfs[j], l = level[v], p = last[l - 1];
    if (p)
      child[p][++child[p][0]] = v;
    last[l] = v;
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
