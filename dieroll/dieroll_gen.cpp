// Inputs for dieroll (see testing/gen.hpp): random cases, and for the bench
// 1,000,000 cases of 10 random words each (north, south, east, west), and
// 1,000 cases of 10 words of 5,000 bytes each, which are skipped after their
// first byte. All end with a count of 0.
#include "gen.hpp"

namespace {

std::string rolls(gen &g, bool bad) {
  if (bad)
    return g.pick(0, 1) ? "2 north North" + g.gap() : "2x north" + g.gap();
  long n = g.pick(0, 30) ? g.pick(1, 9) : g.pick(-3, 80);
  if (n == 0) // which would end the input
    n = -1;
  std::string s = g.num(n, true);
  for (long k = 0; k < n; k++) {
    std::string w(1, "nsew"[g.pick(0, 3)]);
    w += g.draw(size_t(g.pick(0, 20) ? g.pick(0, 8) : g.pick(0, 200)),
                "abcdefghijklmnopqrstuvwxyz");
    s += w + g.gap();
  }
  return s;
}

void cases(int count, int words, size_t wordlen) {
  const char *dirs[] = {"north", "south", "east", "west"};
  std::mt19937 rng(1);
  std::string line;
  for (int i = 0; i < count; i++) {
    line = std::to_string(words) + "\n";
    for (int k = 0; k < words; k++) {
      const char *d = dirs[rng() % 4];
      line += wordlen ? std::string(wordlen, d[0]) : d;
      line += k + 1 < words ? ' ' : '\n';
    }
    fputs(line.c_str(), stdout);
  }
  puts("0");
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, rolls, 2000, "0\n"))
    return 0;
  if (argc < 2) {
    printf("cases 1000000 roll 10000000\n");
    printf("longwords 1000 roll 10000\n");
  } else if (strcmp(argv[1], "cases") == 0) {
    cases(1000000, 10, 0);
  } else if (strcmp(argv[1], "longwords") == 0) {
    cases(1000, 10, 5000);
  }
  return 0;
}
