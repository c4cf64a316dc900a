// treekids: the children of every node of a tree, from its breadth-first
// order and its pre-order; of the trees that fit both, the one with the
// fewest levels.
#include <cstdlib>

#include "read.hpp"
#include "treekids.hpp"

LEVEL_BEGIN
namespace {

// A table that grows with the cases: room for entries 0 to room - 1. The
// tables are kept from case to case, and only ever grow.
template <class T> struct table {
  T *p = nullptr;
  size_t room = 0;
};

// Tables by position in an order, filled as the labels are read, so that a
// count that the input does not back costs no memory:
table<int> bfs; // the breadth-first order as read; once it is known to fit,
                // also the children of every node, a node's after the
                // node's before it (see `child`)
table<int> dfs; // the pre-order as read
table<int> lv;  // by position in dfs: the level, 1 for the root, 2 below it...
// Tables by label, sized once all the labels of a case are read:
table<unsigned char> seen; // whether a label was met in this order (all zero
                           // between reads; grows with the largest label)
table<int> pos;            // the position in dfs; then, by level, the last
                           // label of that level met in dfs
struct kids {
  int count; // the children of the label
  int first; // the position in bfs of the first of them
};
table<kids> child;

// Room in t for entry k, in case `item` of n nodes; a run that memory
// cannot hold stops there. Inlined: a call would keep the reader and the
// writer in memory through the loop.
template <class T>
INLINED void need(out &w, const tokens &in, int64_t item, int n, table<T> &t,
                  size_t k, bool zero = false) {
  if (k >= t.room && !grow(t.p, t.room, k, static_cast<size_t>(n) + 1, zero))
    fail(w, in, item).say("out of memory for a tree of %d nodes", n);
}

// Reads the n labels of one order into seq, each from 1 to n and each once;
// with a root, the order must begin with it. Two labels at a time where the
// reader can, and where they need no check that fails and no table that
// grows; else one, which finds what is wrong. The tables are held in locals,
// which a store to `seen` would otherwise make the compiler load again.
// Inlined into the loop, where a call would keep the reader and the writer
// in memory.
INLINED void readseq(out &w, tokens &in, int64_t item, table<int> &seq, int n,
                     const char *name, int root) {
  int *s = seq.p;
  unsigned char *met = seen.p;
  size_t room = seq.room, labels = seen.room;
  for (int i = 0; i < n;) {
    int u, v;
    if (i + 1 < n && static_cast<size_t>(i) + 1 < room &&
        in.two(1, n, &u, &v, [&](int a, int b) INLINED_LAMBDA {
          return static_cast<size_t>(a > b ? a : b) < labels && !met[a] &&
                 !met[b] && a != b && (i > 0 || !root || a == root);
        })) {
      met[u] = met[v] = 1;
      s[i] = u;
      s[i + 1] = v;
      i += 2;
      continue;
    }
    if (!in.next(w))
      fail(w, in, item)
          .say("input ends before the %d label%s of the %s", n,
               n == 1 ? "" : "s", name);
    v = in.num(w, 1, n, item, "label");
    if (static_cast<size_t>(v) >= labels) {
      need(w, in, item, n, seen, static_cast<size_t>(v), true);
      met = seen.p;
      labels = seen.room;
    }
    if (met[v])
      fail(w, in, item).say("label %d occurs twice in the %s", v, name);
    if (i == 0 && root && v != root)
      fail(w, in, item)
          .say("the breadth-first order starts at %d but the %s at %d", root,
               name, v);
    if (static_cast<size_t>(i) >= room) {
      need(w, in, item, n, seq, static_cast<size_t>(i));
      s = seq.p;
      room = seq.room;
    }
    met[v] = 1;
    s[i++] = v;
  }
  for (int i = 0; i < n; i++)
    met[s[i]] = 0;
}

// The text of each label below `rows`, " k" and "k:", for printing a whole
// one at a time.
struct labeltext {
  outrows<rows, 8> blank, colon;
  unsigned char len[rows]; // the length of either
  constexpr labeltext() : blank(), colon(), len() {
    for (int k = 1; k < rows; k++) {
      int d = k < 10 ? 1 : k < 100 ? 2 : k < 1000 ? 3 : 4;
      for (int i = d, v = k; i > 0; i--, v /= 10)
        blank.row[k][i] = colon.row[k][i - 1] = static_cast<char>('0' + v % 10);
      blank.row[k][0] = ' ';
      colon.row[k][d] = ':';
      len[k] = static_cast<unsigned char>(d + 1);
    }
  }
};
constexpr labeltext text;

// Inlined into the loop, where a call would keep the reader and the writer
// in memory.
INLINED void prg(out &w, tokens &in, int64_t item, int n) {
  readseq(w, in, item, bfs, n, "breadth-first order", 0);
  readseq(w, in, item, dfs, n, "pre-order", bfs.p[0]);
  const size_t all = static_cast<size_t>(n);
  need(w, in, item, n, pos, all);
  need(w, in, item, n, lv, all);
  need(w, in, item, n, child, all);
  need(w, in, item, n, bfs, all + 1);
  bfs.p[n] = bfs.p[n + 1] = 0; // no label, for the rows of up to two below
  const int *b = bfs.p, *d = dfs.p;
  int *at = pos.p, *l = lv.p;
  kids *ch = child.p;

  // Levels: the breadth-first order runs through one level, then the next,
  // and within a level it meets the labels in the order of the pre-order. So
  // a new level must begin wherever the position in dfs falls, and beginning
  // one nowhere else gives the fewest levels. The root is at position 0 of
  // both orders, so bfs[1] always gets level 2.
  for (int i = 0; i < n; i++)
    at[d[i]] = i;
  l[0] = 1;
  ch[b[0]].count = 0;
  int depth = 2;
  for (int i = 1, was = 0; i < n; i++) {
    int v = b[i], p = at[v];
    depth += p < was;
    l[p] = depth;
    was = p;
    ch[v].count = 0; // for the children pass
  }

  // Children: a label of level l + 1 is a child of the last label of level l
  // before it in dfs. That tree has both orders exactly when no label of dfs
  // lies more than one level below the label before it:
  // - Then by induction along dfs the last label of each level up to the
  //   level of dfs[j - 1] met before j lies on the path from the root to
  //   dfs[j - 1], and the parent of dfs[j] is on that path: dfs, which
  //   begins at the root, is the pre-order of the tree whose children are
  //   listed in the order of dfs. Its breadth-first order is then its levels
  //   one after the other, each in the order of dfs; bfs is that too, since
  //   its levels are given that way.
  // - Otherwise dfs[j] hangs below a label that comes before dfs[j - 1] and
  //   is none of its ancestors, and dfs is no pre-order of the tree. And if
  //   any tree had both orders, this one would: its levels rise along bfs
  //   where those given here do, perhaps more, and the fewest, given here,
  //   fit as well (the exhaustive test of small trees checks it).
  // The pass needs nothing else; `last`, the table of `at`, which is no
  // longer needed by label, holds the last label of each level. The
  // children of bfs[h] then follow in bfs right after those of bfs[h - 1],
  // in order, from bfs[1] on.
  int *const last = at;
  last[1] = d[0];
  for (int j = 1; j < n; j++) {
    int v = d[j], lj = l[j];
    if (lj > l[j - 1] + 1)
      fail(w, in, item)
          .say("no tree has this breadth-first order and this pre-order");
    ch[last[lj - 1]].count++;
    last[lj] = v;
  }
  for (int h = 0, f = 1; h < n; h++) {
    kids &r = ch[b[h]];
    r.first = f;
    f += r.count;
  }

  // A label below `rows` is printed from its text, a whole one at a time.
  // Below `rows` nodes a row of up to two is printed as two labels, with no
  // branch on its length: past its count it prints label 0, whose text is
  // empty. Where a row ends, bfs holds the first children of the next node
  // or, past the last of them, 0.
  for (int k = 1; k <= n; k++) {
    kids r = ch[k];
    if (k < rows)
      w.outl(text.colon.line(k, text.len[k]));
    else
      w.outu(static_cast<unsigned>(k), ':');
    if (n < rows && r.count <= 2) {
      int v = b[r.first], u = b[r.first + 1];
      v = r.count > 0 ? v : 0;
      u = r.count > 1 ? u : 0;
      w.outl(text.blank.line(v, text.len[v]));
      w.outl(text.blank.line(u, text.len[u]));
    } else {
      for (int c = r.first, e = c + r.count; c < e; c++) {
        int v = b[c];
        if (v < rows) {
          w.outl(text.blank.line(v, text.len[v]));
        } else {
          w.outc(' ');
          w.outu(static_cast<unsigned>(v));
        }
      }
    }
    w.outc('\n');
  }
}

// The loop over the cases.
int loop() {
  tokens in;
  out w;
  int n;
  for (int64_t item = 1; in.nextint(w, item, &n, "node count"); item++)
    if (n > 0)
      prg(w, in, item, n);
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: treekids < cases
Reads cases of a node count N, the labels 1 to N in breadth-first order
and then in pre-order, and prints for each label "k:" and the children of
k; where several trees fit, the one with the fewest levels. N is any count
up to 2147483647 that memory holds: some 30 bytes a node.
Example: echo '3 1 2 3 1 2 3' | treekids   prints 1: 2 3, 2: and 3:.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "treekids", "case", help));
}
#endif
