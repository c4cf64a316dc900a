// What each program's input generator (NAME/NAME_gen.cpp) shares: random
// tokens, white space and bytes from one seed, and the random cases that
// compare one build of a program with itself on other processors:
//
//   NAME_gen --random SEED [fault]
//
// writes some thousands of valid cases, with every kind of white space,
// numbers with signs and leading zeros, long tokens and lines, carriage
// returns and zero bytes; with `fault`, one case in the middle is one that
// the program rejects (for the programs that reject any). Without arguments,
// a generator lists the bench's inputs; with an input's name, writes it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

// Draws from one seed. Each draw is a statement of its own, or an operand
// whose order C++ fixes, so that every compiler makes the same input.
struct gen {
  std::mt19937 rng;

  long pick(long lo, long hi) {
    return std::uniform_int_distribution<long>(lo, hi)(rng);
  }

  // White space between tokens: mostly one blank or line feed, at times a
  // run longer than a vector block.
  std::string gap() {
    static const char *const gaps[] = {" ",    " ",    "\n",    "\t",
                                       "\r\n", "  \n", " \v\f", "\n\n\n"};
    if (pick(0, 40) == 0)
      return std::string(static_cast<size_t>(pick(17, 90)), ' ');
    return gaps[pick(0, 7)];
  }

  // A number as a program that takes signs reads it: at times with a sign
  // (a plus before one of 0 or more) and leading zeros; then white space.
  std::string num(long v, bool signs) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (pick(0, 9) == 0)
      s = std::string(static_cast<size_t>(pick(1, pick(0, 9) ? 3 : 40)), '0') +
          s;
    if (v < 0)
      s = "-" + s;
    else if (signs && pick(0, 15) == 0)
      s = "+" + s;
    return s + gap();
  }

  // n bytes drawn from `from`.
  std::string draw(size_t n, const std::string &from) {
    std::string s(n, ' ');
    for (char &c : s)
      c = from[static_cast<size_t>(pick(0, long(from.size()) - 1))];
    return s;
  }
};

// Every byte but the line feed.
inline std::string anybyte() {
  std::string s;
  for (int c = 0; c < 256; c++)
    if (c != '\n')
      s += static_cast<char>(c);
  return s;
}

// Where argv asks for random cases, writes `cases` of them from make(), one
// in the middle a fault where asked, then `end`, and returns true.
inline bool randomcases(int argc, char **argv,
                        std::string (*make)(gen &, bool bad), int cases,
                        const char *end = "") {
  if (argc < 2 || strcmp(argv[1], "--random") != 0)
    return false;
  if (argc < 3 || argc > 4 || (argc == 4 && strcmp(argv[3], "fault") != 0)) {
    fprintf(stderr, "usage: %s --random SEED [fault]\n", argv[0]);
    exit(2);
  }
  gen g;
  g.rng.seed(static_cast<unsigned>(strtoul(argv[2], nullptr, 10)));
  const int fault = argc == 4 ? cases / 2 : -1;
  std::string in;
  for (int i = 0; i < cases; i++)
    in += make(g, i == fault);
  in += end;
  fwrite(in.data(), 1, in.size(), stdout);
  return true;
}
