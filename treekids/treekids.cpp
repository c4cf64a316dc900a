// treekids: the children of every node of a tree, from its breadth-first
// order and its pre-order; of the trees that fit both, the one with the
// fewest levels.
#include "read.hpp"

namespace {

const int most = 1009; // nodes in a case, and the largest label

int bfs[1010];         // the breadth-first order as read
int dfs[1010];         // the pre-order as read
int level[1010];       // by label: 1 for the root, 2 below it, ...; each
                       // label of a case gets one before it is read
int child[1010][1010]; // by label: the count, then the children in pre-order;
                       // all zero between cases
int pos[1010];         // by label: its position in dfs
int last[1010];        // by level: the last label of it met in dfs, 0 for none

// Reads the n labels of one order into seq, each from 1 to n and each once;
// with a root, the order must begin with it.
template <int L>
KERNEL void readseq(tokens<L> &io, int64_t item, int *seq, int n, const char *name,
                    int root) {
  static bool seen[1010];
  for (int i = 0; i < n; i++) {
    if (!io.next())
      fail(io, io.line(), item, "input ends before the %d label%s of the %s", n,
           n == 1 ? "" : "s", name);
    int v;
    int r = io.num(1, n, &v);
    if (r == notnum)
      fail(io, io.line(), item, "expected a label from 1 to %d, found \"%s\"",
           n, quoted());
    if (r != got)
      fail(io, io.line(), item, "\"%s\" is not a label from 1 to %d", quoted(),
           n);
    if (seen[v])
      fail(io, io.line(), item, "label %d occurs twice in the %s", v, name);
    if (i == 0 && root && v != root)
      fail(io, io.line(), item,
           "the breadth-first order starts at %d but the %s at %d", root, name,
           v);
    seen[v] = true;
    seq[i] = v;
  }
  for (int i = 0; i < n; i++)
    seen[seq[i]] = false;
}

// Whether the child lists make a tree whose breadth-first order is bfs and
// whose pre-order is dfs, all n labels included.
bool fits(int n) {
  // Breadth-first: the rows of bfs[0], bfs[1], ... laid end to end must give
  // bfs[1] to bfs[n-1], each row read before the queue runs dry. Rows of up
  // to 8 are copied whole, so that the loop has no branch on their lengths;
  // up[i] is the position in bfs of the parent of bfs[i].
  static int got[1010 + 8], up[1010 + 8];
  up[0] = -1;
  int q = 1;
  for (int h = 0; h < q; h++) {
    const int *row = child[bfs[h]];
    int k = row[0];
    if (k > n - q)
      return false;
    if (k <= 8) {
      memcpy(got + q, row + 1, 8 * sizeof *row);
      for (int c = 0; c < 8; c++)
        up[q + c] = h;
    } else {
      for (int c = 0; c < k; c++) {
        got[q + c] = row[1 + c];
        up[q + c] = h;
      }
    }
    q += k;
  }
  if (q != n || memcmp(got + 1, bfs + 1, (n - 1u) * sizeof *bfs) != 0)
    return false;

  // Pre-order: the lists are now a tree that holds every label once, and
  // its pre-order puts a node's first child right after the node and each
  // later child right after the subtree of the child before it. That fixes
  // every position, from the root's 0 down; dfs must have each node there.
  // size[i] counts the subtree of bfs[i], whose children come after it.
  static int size[1010];
  for (int i = 0; i < n; i++)
    size[i] = 1;
  for (int i = n - 1; i > 0; i--)
    size[up[i]] += size[i];
  bool ok = true;
  for (int i = 1; i < n; i++) {
    int at = up[i] != up[i - 1] ? pos[bfs[up[i]]] + 1
                                : pos[bfs[i - 1]] + size[i - 1];
    ok &= pos[bfs[i]] == at;
  }
  return ok;
}

// The text of each label, " k" and "k:", for printing a whole one at a time.
struct labeltext {
  char blank[1011][8], colon[1011][8];
  unsigned char len[1010]; // the length of either
  constexpr labeltext() : blank(), colon(), len() {
    for (int k = 1; k < 1010; k++) {
      int d = k < 10 ? 1 : k < 100 ? 2 : k < 1000 ? 3 : 4;
      for (int i = d, v = k; i > 0; i--, v /= 10)
        blank[k][i] = colon[k][i - 1] = static_cast<char>('0' + v % 10);
      blank[k][0] = ' ';
      colon[k][d] = ':';
      len[k] = static_cast<unsigned char>(d + 1);
    }
  }
};
constexpr labeltext text;

template <int L> KERNEL void prg(tokens<L> &io, int64_t item, int n) {
  readseq(io, item, bfs, n, "breadth-first order", 0);
  readseq(io, item, dfs, n, "pre-order", bfs[0]);

  // Levels: the breadth-first order runs through one level, then the next,
  // and within a level it meets the labels in the order of the pre-order. So
  // a new level must begin wherever the position in dfs falls, and beginning
  // one nowhere else gives the fewest levels. The root is at position 0 of
  // both orders, so bfs[1] always gets level 2.
  for (int i = 0; i < n; i++)
    pos[dfs[i]] = i;
  level[bfs[0]] = 1;
  int depth = 2;
  for (int i = 1; i < n; i++) {
    depth += pos[bfs[i]] < pos[bfs[i - 1]];
    level[bfs[i]] = depth;
  }

  // Children: a label of level l + 1 is a child of the last label of level l
  // before it in dfs, if there is one. So, whatever the two orders, a node
  // gets the labels one level down that follow it in dfs before the next
  // label of its own level, in the order of dfs; fits() then tells whether
  // they make the tree of both orders.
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
    fail(io, io.line(), item,
         "no tree has this breadth-first order and this pre-order");

  // Each row is cleared once printed, so that the next case finds child all
  // zero; a case that fails ends the run. Past its count a row holds 0,
  // whose text is empty: a row of up to two is printed as two labels, with
  // no branch on its length.
  for (int k = 1; k <= n; k++) {
    int *row = child[k];
    io.outl(text.colon[k], text.len[k]);
    if (row[0] <= 2) {
      for (int c = 1; c <= 2; c++)
        io.outl(text.blank[row[c]], text.len[row[c]]);
      memset(row, 0, 3 * sizeof *row);
    } else {
      for (int c = 1; c <= row[0]; c++)
        io.outl(text.blank[row[c]], text.len[row[c]]);
      memset(row, 0, (row[0] + 1u) * sizeof *row);
    }
    io.outc('\n');
  }
}

const char help[] = R"(usage: treekids < cases
Reads cases of a node count N (at most 1009), the labels 1 to N in
breadth-first order and then in pre-order, and prints for each label
"k:" and the children of k; where several trees fit, the one with the
fewest levels.
Example: echo '3 1 2 3 1 2 3' | treekids   prints 1: 2 3, 2: and 3:.
)";

// The loop over the cases, compiled once for each vector level, so that
// the reader's steps are inlined into it.
template <int L> KERNEL int loop() {
  tokens<L> io;
  for (int64_t item = 1; io.next(); item++) {
    int n;
    int r = io.num(INT_MIN, most, &n);
    if (r == toolarge)
      fail(io, io.line(), item,
           "the node count \"%s\" is more than the %d nodes that a case may "
           "have",
           quoted(), most);
    if (r != got)
      notint(io, io.line(), item, r, "node count");
    if (n > 0)
      prg(io, item, n);
  }
  return finish(io);
}

PER_LEVEL(loops, loop);

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "treekids", "case", help);
  return loops[runlevel()]();
}
