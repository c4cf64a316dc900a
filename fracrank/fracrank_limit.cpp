// What fracrank's queries cannot beat: for each query of standard input, a
// plain read of the denominators that its walk goes over (16 bits each, from
// the smallest fraction up to the answer, or all of them past the last), in a
// loop that adds them up and does nothing else, at the processor's vector
// level. Prints the milliseconds of one pass over all the queries, the best
// of seven. bench/run shows it beside fracrank's own time per query.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fracrank.hpp"

namespace {

// The denominators of the fractions in (0, 1] of the chain, in ascending
// order, as fracrank keeps them; padded to a whole number of the 64 that
// sum() adds at a time (fracrank pads its own to whole stretches of 512).
const int size = (fractions + 63) / 64 * 64;
alignas(64) uint16_t dens[size];

// How many denominators each query's walk reads.
std::vector<int> spans;
unsigned total; // what the sums add up to, so that no sum is left out

// The first n denominators (rounded up to 64), added up 64 at a time in two
// vector registers.
typedef uint16_t v32 __attribute__((vector_size(64)));

unsigned sum(int n) {
  v32 x = {}, y = {};
  for (int k = 0; k < n; k += 64) {
    v32 u, v;
    memcpy(&u, dens + k, sizeof u);
    memcpy(&v, dens + k + 32, sizeof v);
    x += u;
    y += v;
  }
  x += y;
  unsigned s = 0;
  for (int j = 0; j < 32; j++)
    s += x[j];
  return s;
}

void limit() {
  for (int n : spans)
    total += sum(n);
}

} // namespace

int main() {
  int n = 0;
  farey(order, [&](int, int b) { dens[n++] = static_cast<uint16_t>(b); });
  std::vector<std::pair<int, int>> queries; // bound and rank, in input order
  for (int bound, rank; scanf("%d %d", &bound, &rank) == 2;)
    queries.push_back({bound < 0 ? 0 : bound > order ? order : bound, rank});
  // Each bound's answers in one pass over the chain.
  spans.resize(queries.size());
  std::vector<int> at;
  for (int bound = 0; bound <= order; bound++) {
    at.clear();
    for (size_t q = 0; q < queries.size(); q++) {
      if (queries[q].first != bound)
        continue;
      if (at.empty())
        for (int i = 0; i < fractions; i++)
          if (dens[i] <= bound)
            at.push_back(i);
      int rank = queries[q].second;
      spans[q] = rank <= 0               ? 0
                 : rank > int(at.size()) ? fractions
                                         : at[size_t(rank - 1)] + 1;
    }
  }
  double best = 1e30;
  for (int round = 0; round < 7; round++) {
    auto t0 = std::chrono::steady_clock::now();
    limit();
    std::chrono::duration<double, std::milli> t =
        std::chrono::steady_clock::now() - t0;
    best = t.count() < best ? t.count() : best;
  }
  printf("%.2f\n", best);
  return total == 1; // never, but the sums must be made
}
