// fracrank: the rank-th smallest fraction in (0, 1] whose denominator is at
// most a bound, among the reduced fractions with denominators up to 1000.
#include "read.hpp"

namespace {

const int order = 1000;

// One fraction of the ascending chain.
class link {
public:
  int num;
  int den;
  link *next;

  void put();
  void insert(int a, int b);
};

// Makes this node 0/1, followed by a new last node 1/1.
void link::put() {
  num = 0;
  den = 1;
  next = new link{1, 1, nullptr};
}

void link::insert(int a, int b) { next = new link{a, b, next}; }

// Fills in every fraction strictly between the neighbours p and q.
void gen(link *p, link *q) {
  int s = p->den + q->den;
  if (s > order)
    return;
  p->insert(p->num + q->num, s);
  link *m = p->next;
  gen(p, m);
  gen(m, q);
}

const char help[] = R"(usage: fracrank < queries
Reads pairs of integers, a denominator bound and a rank, and prints for each
the rank-th smallest fraction in (0, 1] whose denominator is at most the
bound (denominators go up to 1000), as num/den on a line.
Example: echo '5 5  7 3' | fracrank   prints 1/2 and 1/5.
)";

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "fracrank", "query", help);

  link head;
  head.put();
  link *found = head.next;
  gen(&head, head.next);
#ifdef __AFL_HAVE_MANUAL_CONTROL
  __AFL_INIT(); // under the fuzzer, each run starts from the built chain
#endif

  tokens<plain> io; // the walk, not the reading, takes the time
  int bound, rank;
  for (long item = 1; io.nextint(item, &bound, "bound"); item++) {
    if (!io.nextint(item, &rank, "rank"))
      fail(io, io.line(), item, "input ends before the rank");
    // The walk counts the fractions that the bound admits; running off the
    // end of the chain means the rank is beyond them.
    link *cur = head.next;
    int idx = 1;
    for (; idx <= rank && cur; cur = cur->next)
      if (cur->den <= bound) {
        idx++;
        found = cur;
      }
    if (idx <= rank)
      fail(io, io.line(), item,
           "rank %d is beyond the %d fraction%s that bound %d admits", rank,
           idx - 1, idx == 2 ? "" : "s", bound);
    io.outu(static_cast<unsigned>(found->num));
    io.outc('/');
    io.outu(static_cast<unsigned>(found->den));
    io.outc('\n');
  }
  return finish(io);
}
