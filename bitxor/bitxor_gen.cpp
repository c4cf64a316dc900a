// Inputs for bitxor (see testing/gen.hpp): random pairs, and for the bench
// 5,000,000 pairs of random 32-bit numbers, one pair a line, and no pairs at
// all (start-up alone).
#include "gen.hpp"

namespace {

std::string pair(gen &g, bool bad) {
  if (bad)
    return g.pick(0, 1) ? "4294967296 1" + g.gap() : "+5 3" + g.gap();
  std::string s;
  for (int k = 0; k < 2; k++) {
    long v = g.pick(0, 2) ? g.pick(0, 4294967295L) : g.pick(0, 1000);
    s += g.num(v, false);
  }
  return s;
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, pair, 4000))
    return 0;
  const long pairs = 5000000;
  if (argc < 2) {
    printf("empty 0\n");
    printf("pairs %ld\n", pairs);
  } else if (strcmp(argv[1], "pairs") == 0) {
    std::mt19937 rng(1);
    for (long i = 0; i < pairs; i++) {
      unsigned a = rng(), b = rng();
      printf("%u %u\n", a, b);
    }
  }
  return 0;
}
