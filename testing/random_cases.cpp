// Random input for one program, from a fixed seed, for runs that compare
// one build of a program with itself on other processors:
//
//   random_cases NAME SEED [fault]
//
// writes some thousands of valid cases of program NAME, with every kind of
// white space, numbers with signs and leading zeros, long tokens and lines,
// carriage returns and zero bytes; with `fault`, one case in the middle is
// one that the program rejects (for the programs that reject any).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::mt19937 rng;

long pick(long lo, long hi) {
  return std::uniform_int_distribution<long>(lo, hi)(rng);
}

// White space between tokens: mostly one blank or line feed, at times a run
// longer than a vector block.
std::string gap() {
  static const char *const gaps[] = {" ",    " ",    "\n",    "\t",
                                     "\r\n", "  \n", " \v\f", "\n\n\n"};
  if (pick(0, 40) == 0)
    return std::string(static_cast<size_t>(pick(17, 90)), ' ');
  return gaps[pick(0, 7)];
}

// A number as a program that takes signs reads it: at times with a sign
// (a plus before one of 0 or more) and leading zeros.
std::string num(long v, bool signs) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (pick(0, 9) == 0)
    s = std::string(static_cast<size_t>(pick(1, pick(0, 9) ? 3 : 40)), '0') + s;
  if (v < 0)
    s = "-" + s;
  else if (signs && pick(0, 15) == 0)
    s = "+" + s;
  return s;
}

// A number, then the white space after it, drawn in that order.
std::string numgap(long v, bool signs) {
  std::string s = num(v, signs);
  return s + gap();
}

// n bytes drawn from `from`.
std::string draw(size_t n, const std::string &from) {
  std::string s(n, ' ');
  for (char &c : s)
    c = from[static_cast<size_t>(pick(0, long(from.size()) - 1))];
  return s;
}

// Every byte but the line feed.
std::string anybyte() {
  std::string s;
  for (int c = 0; c < 256; c++)
    if (c != '\n')
      s += static_cast<char>(c);
  return s;
}

// The count of reduced fractions in (0, 1] whose denominator is at most b.
std::vector<long> fractions() {
  std::vector<long> phi(1001), count(1001, 0);
  for (long k = 0; k <= 1000; k++)
    phi[size_t(k)] = k;
  for (long p = 2; p <= 1000; p++)
    if (phi[size_t(p)] == p)
      for (long k = p; k <= 1000; k += p)
        phi[size_t(k)] -= phi[size_t(k)] / p;
  for (long k = 1; k <= 1000; k++)
    count[size_t(k)] = count[size_t(k - 1)] + phi[size_t(k)];
  return count;
}

std::string fracrank(bool bad) {
  static const std::vector<long> count = fractions();
  if (bad)
    return pick(0, 1) ? "7 12x" + gap() : "5 11" + gap(); // 10 fractions
  long b = pick(0, 20) ? pick(1, 1200) : pick(-3, 5000);
  long most = b <= 0 ? 0 : count[size_t(b > 1000 ? 1000 : b)];
  long r = pick(0, 10) ? pick(1, most > 0 ? most : 1) : pick(-3, 0);
  if (b <= 0 && r > 0)
    r = 0;
  std::string s = numgap(b, true);
  return s + numgap(r, true);
}

std::string treekids(bool bad) {
  long n = pick(0, 30) ? pick(1, 12) : pick(-3, 300);
  if (bad)
    return "3 1 2 3 1 4 3" + gap();
  std::string s = numgap(n, true);
  if (n <= 0)
    return s;
  // A random tree whose node k hangs below one of the nodes before it; each
  // node's children in the order they were made.
  std::vector<std::vector<long>> kids(static_cast<size_t>(n));
  for (long k = 1; k < n; k++)
    kids[size_t(pick(0, k - 1))].push_back(k);
  std::vector<long> label(static_cast<size_t>(n));
  for (long k = 0; k < n; k++)
    label[size_t(k)] = k + 1;
  std::shuffle(label.begin(), label.end(), rng);
  std::vector<long> bfs{0}, pre, stack{0};
  for (size_t i = 0; i < bfs.size(); i++)
    for (long c : kids[size_t(bfs[i])])
      bfs.push_back(c);
  while (!stack.empty()) {
    long k = stack.back();
    stack.pop_back();
    pre.push_back(k);
    for (auto c = kids[size_t(k)].rbegin(); c != kids[size_t(k)].rend(); ++c)
      stack.push_back(*c);
  }
  for (const auto *order : {&bfs, &pre})
    for (long k : *order)
      s += numgap(label[size_t(k)], true);
  return s;
}

// Two lines; most short, some up to the table's 1004 bytes, a few longer.
std::string commonseq(bool) {
  static const std::string all = anybyte();
  const std::string from =
      pick(0, 2) ? draw(size_t(pick(1, 6)), "abcdefgh \r\t") : all;
  std::string s;
  for (int k = 0; k < 2; k++) {
    long kind = pick(0, 99);
    size_t n = size_t(kind < 90   ? pick(0, 70)
                      : kind < 98 ? pick(0, 1004)
                                  : pick(1005, 1800));
    s += draw(n, from);
    if (pick(0, 30) == 0)
      s += std::string(1, '\0') + draw(size_t(pick(0, 50)), from);
    s += '\n';
  }
  return s;
}

std::string nameratio(bool) {
  static const std::string all = anybyte();
  std::string s;
  for (int k = 0; k < 2; k++) {
    size_t n = size_t(pick(0, 20) ? pick(0, 30) : pick(0, 300));
    s += draw(n, pick(0, 3) ? "abcxyzABCXYZ -.'9" : all) + "\n";
  }
  return s;
}

std::string bitxor(bool bad) {
  if (bad)
    return pick(0, 1) ? "4294967296 1" + gap() : "+5 3" + gap();
  std::string s;
  for (int k = 0; k < 2; k++) {
    long v = pick(0, 2) ? pick(0, 4294967295L) : pick(0, 1000);
    s += numgap(v, false);
  }
  return s;
}

std::string dieroll(bool bad) {
  if (bad)
    return pick(0, 1) ? "2 north North" + gap() : "2x north" + gap();
  long n = pick(0, 30) ? pick(1, 9) : pick(-3, 80);
  if (n == 0) // which would end the input
    n = -1;
  std::string s = numgap(n, true);
  for (long k = 0; k < n; k++) {
    std::string w(1, "nsew"[pick(0, 3)]);
    w += draw(size_t(pick(0, 20) ? pick(0, 8) : pick(0, 200)),
              "abcdefghijklmnopqrstuvwxyz");
    s += w + gap();
  }
  return s;
}

} // namespace

int main(int argc, char **argv) {
  struct {
    const char *name;
    std::string (*make)(bool);
    int cases;
  } const programs[] = {
      {"fracrank", fracrank, 5000},  {"treekids", treekids, 1500},
      {"commonseq", commonseq, 600}, {"nameratio", nameratio, 3000},
      {"bitxor", bitxor, 4000},      {"dieroll", dieroll, 2000},
  };
  if (argc < 3 || argc > 4 || (argc == 4 && strcmp(argv[3], "fault") != 0)) {
    fprintf(stderr, "usage: random_cases NAME SEED [fault]\n");
    return 2;
  }
  for (const auto &p : programs)
    if (strcmp(argv[1], p.name) == 0) {
      rng.seed(static_cast<unsigned>(strtoul(argv[2], nullptr, 10)));
      const int fault = argc == 4 ? p.cases / 2 : -1;
      std::string in;
      for (int i = 0; i < p.cases; i++)
        in += p.make(i == fault);
      if (strcmp(p.name, "dieroll") == 0)
        in += "0\n";
      fwrite(in.data(), 1, in.size(), stdout);
      return 0;
    }
  fprintf(stderr, "random_cases: no program called %s\n", argv[1]);
  return 2;
}
