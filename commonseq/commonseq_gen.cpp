// Inputs for commonseq (see testing/gen.hpp): random pairs of lines, and for
// the bench 6,000 pairs of 1000-byte lines (12 MB), 200,000 pairs of 10-byte
// lines, and 10 pairs of 100,000-byte lines (2 MB), of random lower-case
// letters. The listing counts the table cells that the pairs fill, the
// product of their two lengths.
#include "gen.hpp"

namespace {

// Two lines; most short, some up to the table's 1004 bytes, a few longer.
std::string lines(gen &g, bool) {
  static const std::string all = anybyte();
  const std::string from =
      g.pick(0, 2) ? g.draw(size_t(g.pick(1, 6)), "abcdefgh \r\t") : all;
  std::string s;
  for (int k = 0; k < 2; k++) {
    long kind = g.pick(0, 99);
    size_t n = size_t(kind < 90   ? g.pick(0, 70)
                      : kind < 98 ? g.pick(0, 1004)
                                  : g.pick(1005, 1800));
    s += g.draw(n, from);
    if (g.pick(0, 30) == 0)
      s += std::string(1, '\0') + g.draw(size_t(g.pick(0, 50)), from);
    s += '\n';
  }
  return s;
}

void pairs(int n, int len) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> letter('a', 'z');
  for (int k = 0; k < 2 * n; k++) {
    for (int i = 0; i < len; i++)
      putchar(letter(rng));
    putchar('\n');
  }
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, lines, 600))
    return 0;
  if (argc < 2) {
    printf("long 6000 cell %lld\n", 6000LL * 1000 * 1000);
    printf("short 200000 cell %lld\n", 200000LL * 10 * 10);
    printf("longlines 10 cell %lld\n", 10LL * 100000 * 100000);
  } else if (strcmp(argv[1], "long") == 0) {
    pairs(6000, 1000);
  } else if (strcmp(argv[1], "short") == 0) {
    pairs(200000, 10);
  } else if (strcmp(argv[1], "longlines") == 0) {
    pairs(10, 100000);
  }
  return 0;
}
