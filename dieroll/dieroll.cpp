// dieroll: rolls a die by the command words of each case and prints the
// number on its top after each case, until a roll count of 0.
#include "util.hpp"

namespace {

// The die: the number on each side, top, north, west, east, south, bottom.
int t, n, w, e, s, b;

void reset() {
  t = 1;
  n = 2;
  w = 3;
  e = 4;
  s = 5;
  b = 6;
}

// Tips the die over its bottom edge on side `to`: the top goes down to `to`,
// `to` to the bottom, the bottom to the opposite side `from`, and `from`
// comes up.
void tip(int &to, int &from) {
  int up = from;
  from = b;
  b = to;
  to = t;
  t = up;
}

// One quarter turn north, south, east or west; any other byte moves nothing.
void rotation(char c) {
  switch (c) {
  case 'n':
    tip(n, s);
    break;
  case 's':
    tip(s, n);
    break;
  case 'e':
    tip(e, w);
    break;
  case 'w':
    tip(w, e);
    break;
  }
}

bool moves(int c) { return c == 'n' || c == 's' || c == 'e' || c == 'w'; }

// Skips to the white space or the end of the input after a word.
void skip() {
  do {
    while (!space(*ip))
      ip++;
  } while (ip == iend && refill());
}

// Reads the next word of any length, marks its line and returns its first
// byte, or EOF. Only a word that begins with no move is kept for diagnostics.
int word() {
  int c = skipspace(), first = c;
  if (c != EOF)
    mark();
  if (moves(first)) {
    skip();
  } else if (c != EOF) {
    for (toklen = 0; c != EOF && !space(c); c = getb())
      keep(c);
    line += c == '\n';
  }
  return first;
}

const char help[] = R"(usage: dieroll < cases
Reads cases of a roll count and that many words, each beginning with n, s, e
or w, until a count of 0. For each case it rolls a die, which starts with 1
on top, 2 north, 3 west, 4 east, 5 south and 6 at the bottom, one quarter
turn per word in that direction, and prints the number on top.
Example: echo '2 north east  1 west  0' | dieroll   prints 3 and 4.
)";

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "dieroll", "case", help);
  int count;
  for (item = 1; readint(&count, "roll count") && count != 0; item++) {
    reset();
    for (int i = 0; i < count; i++) {
      int c = word();
      if (c == EOF)
        fail(tokline, "input ends before word %d of %d", i + 1, count);
      if (!moves(c))
        fail(tokline, "\"%s\" does not begin with a lower-case n, s, e or w",
             quoted());
      rotation(static_cast<char>(c));
    }
    outc(static_cast<char>('0' + t)); // "%d\n" for 1 to 6
    outc('\n');
  }
  return finish();
}
