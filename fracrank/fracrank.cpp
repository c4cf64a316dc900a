// fracrank: the rank-th smallest fraction in (0, 1] whose denominator is at
// most a bound, among the reduced fractions with denominators up to 1000.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "fracrank.hpp"
#include "read.hpp"

// Under the fuzzer, each run starts from here, with the chain built. Outside
// any unnamed namespace, where the function that AFL's macro declares would
// have no definition.
inline void fuzzfromhere() {
#ifdef __AFL_HAVE_MANUAL_CONTROL
  __AFL_INIT();
#endif
}

namespace {

// The queries walk a copy of the chain after 0/1: the same fractions in the
// same order, in flat arrays of 16-bit numerators and denominators, so that a
// walk counts many denominators at once instead of following one pointer and
// taking one hard-to-guess branch per fraction. After the last fraction, 1/1,
// the denominators are padded with `pad`, which no bound admits, up to a
// whole number of stretches; `ahead` more are only ever prefetched.
const int stretch = 512;
const int size = (fractions + stretch - 1) / stretch * stretch;
const int ahead = 1024;
const int16_t pad = order + 1;

} // namespace

LEVEL_BEGIN
namespace {

// One fraction of the ascending chain.
class link {
public:
  int num;
  int den;
  link *next;

  void put();
  void insert(int a, int b);
};

// The nodes after head come one after another from `spare`, a block sized
// for all of them, so that the chain costs one request for memory and not
// one a node; the block is never freed, like the nodes themselves.
link *spare;
int16_t *dens; // size + ahead of them, aligned to 64 bytes
int16_t *nums; // size of them

// A new node a/b followed by `next`.
link *node(int a, int b, link *next) { return new (spare++) link{a, b, next}; }

// Makes this node 0/1, followed by a new last node 1/1.
void link::put() {
  num = 0;
  den = 1;
  next = node(1, 1, nullptr);
}

void link::insert(int a, int b) { next = node(a, b, next); }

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

void copy(const link *p) {
  int n = 0;
  for (; p && n < fractions; p = p->next, n++) {
    nums[n] = static_cast<int16_t>(p->num);
    dens[n] = static_cast<int16_t>(p->den);
  }
  for (; n < size; n++)
    dens[n] = pad;
}

// One block for the nodes after head and then the walk's two arrays, and
// `spare`, `dens` and `nums` set in it; out of memory, the run stops. Fresh
// memory costs a page fault at the first touch of each page, which in a
// virtual machine takes longer than filling the page: growbytes() gives a
// block this large huge pages where the system has them, so that its 6 MB
// take 3 faults and not some 1,500. Where the arrays lie in it mattered less
// than where the count's loop lay (see count512()).
void block() {
  static_assert(fractions * sizeof(link) % 64 == 0, "dens is aligned");
  const size_t nodes = fractions * sizeof(link),
               bytes = nodes + (size + ahead + size) * sizeof(int16_t);
  void *p = nullptr;
  size_t room = 0;
  if (!growbytes(p, room, bytes - 1, bytes, 1, false)) {
    fprintf(stderr, "%s: out of memory building the chain of fractions\n",
            progname());
    exit(1);
  }
  char *at = static_cast<char *>(p);
  spare = reinterpret_cast<link *>(at);
  dens = reinterpret_cast<int16_t *>(at + nodes);
  nums = dens + size + ahead;
}

#if defined(__x86_64__)
// count() below for AVX-512: a compare of 32 denominators gives a mask of 32
// bits, which are counted, where the loop would turn the mask into a vector
// to add it. Two sums, so that neither waits for the other's last add; and
// the lines `ahead` denominators on are asked for early, which the
// processor's own prefetch does too late for this loop (doc/speed.md gives
// what they gain).
[[maybe_unused]] inline int count512(const int16_t *d, int n, int16_t top) {
  __m512i t = _mm512_set1_epi16(top);
  int c = 0, e = 0;
  // Two steps a turn with GCC, which unrolls a stretch's eight whole and then
  // takes longer for the same instructions; Clang's own choice is faster
  // than two a turn. Where the build puts this loop matters too: a loop that
  // begins late in a 64-byte line takes longer (doc/speed.md).
#ifndef __clang__
#pragma GCC unroll 2
#endif
  for (int k = 0; k < n; k += 64) {
    _mm_prefetch(reinterpret_cast<const char *>(d + k + ahead), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char *>(d + k + ahead + 32),
                 _MM_HINT_T0);
    c += __builtin_popcount(
        _mm512_cmplt_epi16_mask(_mm512_load_si512(d + k), t));
    e += __builtin_popcount(
        _mm512_cmplt_epi16_mask(_mm512_load_si512(d + k + 32), t));
  }
  return c + e;
}
#endif

// How many of the n denominators from d (n a multiple of 64) are below top.
// Inlined early, as walk() is, so that the counts stay in registers whatever
// the compiler's own choice of what to inline.
__attribute__((always_inline)) inline int count(const int16_t *d, int n,
                                                int16_t top) {
#if defined(__x86_64__)
  if constexpr (here == level::avx512)
    return count512(d, n, top);
#endif
  // 32 counts side by side, which the compiler keeps in vector registers.
  uint16_t lane[32] = {};
#ifdef __clang__
#pragma clang loop vectorize(disable) // its own vectors are much slower
#endif
  for (int k = 0; k < n; k += 32)
    for (int j = 0; j < 32; j++)
      lane[j] += d[k + j] < top;
  int c = 0;
  for (int j = 0; j < 32; j++)
    c += lane[j];
  return c;
}

// One query's walk over the copy from its start, counting the denominators
// below top until the rank-th (rank at least 1): returns its position, or
// `size` when there are fewer, with `rank` lowered by those there are. The
// walk counts whole stretches of 512, with no test inside one, until the one
// that holds the answer; then that stretch's blocks of 64; then that block's
// denominators one at a time.
__attribute__((always_inline)) inline int walk(int16_t top, int &rank) {
  // Aligned, as block() sets it: told so, the compiler's loops take whole
  // vectors, with no first and last part of one.
  auto d = static_cast<const int16_t *>(__builtin_assume_aligned(dens, 64));
  int i = 0;
  for (int c; i < size && (c = count(d + i, stretch, top)) < rank; i += stretch)
    rank -= c;
  if (i == size)
    return i;
  for (int c; (c = count(d + i, 64, top)) < rank; i += 64)
    rank -= c;
  for (;; i++) {
    rank -= d[i] < top; // with no branch on the denominator to guess
    if (rank == 0)
      return i;
  }
}

// A denominator is at most the bound when it is below `top`, the bound plus
// one (one compare instruction, where "at most" takes two); a bound above
// 1000 admits what 1000 does, and one below 0 what 0 does: nothing.
int16_t top(int bound) {
  int b = bound < 0 ? 0 : bound > order ? order : bound;
  return static_cast<int16_t>(b + 1);
}

// Builds the chain and its copy, apart from the loop, whose registers it
// would take: inlined, it may leave the walk keeping its counts in memory.
__attribute__((noinline)) void chain() {
  block();
  link head;
  head.put();
  gen(&head, head.next);
  copy(head.next);
}

// The loop over the queries, built for each vector level. The chain is
// built before the first query is read. A rank of 0 or less prints the last
// answer again.
int loop() {
  chain();
  fuzzfromhere();
  tokens in;
  out w;
  int found = fractions - 1; // 1/1 before any answer
  int bound, rank;
  for (int64_t item = 1; in.nextint(w, item, &bound, "bound"); item++) {
    if (!in.nextint(w, item, &rank, "rank"))
      fail(w, in, item).say("input ends before the rank");
    if (rank > 0) {
      int left = rank;
      int pos = walk(top(bound), left);
      if (pos == size) {
        int n = rank - left;
        fail(w, in, item)
            .say("rank %d is beyond the %d %s that bound %d admits", rank, n,
                 n == 1 ? "fraction" : "fractions", bound);
      }
      found = pos;
    }
    w.outu(static_cast<unsigned>(nums[found]), '/');
    w.outu(static_cast<unsigned>(dens[found]), '\n');
  }
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: fracrank < queries
Reads queries of two integers, a denominator bound and a rank, and prints
for each, as num/den on a line, the rank-th smallest reduced fraction in
(0, 1] whose denominator is at most the bound. Denominators end at 1000: a
bound above 1000 admits the fractions of 1000. A rank of 0 or less repeats
the last answer (1/1 at first); a rank beyond the fractions that the bound
admits is an error, which stops the program with status 1.
Example: echo '5 5  7 3  2000 1' | fracrank   prints 1/2, 1/5 and 1/1000.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "fracrank", "query", help));
}
#endif
