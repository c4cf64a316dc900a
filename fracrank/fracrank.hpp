// What fracrank's tests, generator, limit and fuzzing share with it.
#pragma once

#include <cstddef>
#include <vector>

// The largest denominator of the chain, and the count of its fractions in
// (0, 1]: Euler's totient summed from 1 to `order`.
const int order = 1000;
const int fractions = 304192;

// Calls f(a, b) for each reduced fraction a/b in (0, 1] with b at most n,
// ascending, by the next-term recurrence of the Farey sequence of order n:
// not by mediants, as fracrank builds its chain.
template <class F> void farey(int n, F f) {
  int a = 0, b = 1, c = 1, d = n;
  while (c <= n) {
    int k = (n + b) / d;
    int e = k * c - a, g = k * d - b;
    a = c, b = d, c = e, d = g;
    f(a, b);
  }
}

// How many fractions in (0, 1] each bound from 0 to `order` admits.
inline std::vector<int> admitted() {
  std::vector<int> n(order + 1);
  farey(order, [&](int, int b) { n[static_cast<std::size_t>(b)]++; });
  for (std::size_t d = 1; d < n.size(); d++)
    n[d] += n[d - 1];
  return n;
}
