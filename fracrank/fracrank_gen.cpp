// Inputs for fracrank (see testing/gen.hpp): random queries, and for the
// bench no queries at all (the chain's construction alone,
// which bench/run takes away from the time per query of the other input), and
// 10,000 random valid queries: bounds from 1 to 1200, each rank drawn evenly
// from those that its bound admits.
#include <vector>

#include "fracrank.hpp"
#include "gen.hpp"

namespace {

std::string query(gen &g, bool bad) {
  static const std::vector<int> n = admitted();
  if (bad)
    return g.pick(0, 1) ? "7 12x" + g.gap() : "5 11" + g.gap(); // 10 fractions
  long b = g.pick(0, 20) ? g.pick(1, 1200) : g.pick(-3, 5000);
  long most = b <= 0 ? 0 : n[size_t(b > order ? order : b)];
  long r = g.pick(0, 10) ? g.pick(1, most > 0 ? most : 1) : g.pick(-3, 0);
  if (b <= 0 && r > 0)
    r = 0;
  std::string s = g.num(b, true);
  return s + g.num(r, true);
}

void queries() {
  std::vector<int> n = admitted();
  std::mt19937 rng(1);
  for (int q = 0; q < 10000; q++) {
    int bound = std::uniform_int_distribution<int>(1, 1200)(rng);
    int most = n[size_t(bound > order ? order : bound)];
    printf("%d %d\n", bound, std::uniform_int_distribution<int>(1, most)(rng));
  }
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, query, 5000))
    return 0;
  if (argc < 2) {
    printf("empty 0\n");
    printf("queries 10000 query 10000\n");
  } else if (strcmp(argv[1], "queries") == 0) {
    queries();
  }
  return 0;
}
