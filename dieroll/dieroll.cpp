// dieroll: rolls a die by the command words of each case and prints the
// number on its top after each case, until a roll count of 0.
#include "read.hpp"

LEVEL_BEGIN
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

// One quarter turn north, south, east or west; any other byte leaves the
// die as it is.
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

// The die's 24 positions, found at start-up by rolling it with rotation()
// from where reset() puts it, which is position 0: the sides of each, and
// the position that each byte's roll makes of each (`none` where the byte is
// no direction). A case then rolls a position's number from table to table,
// one load a word, where the sides went through memory, a load and a store
// each, which the next roll waited for.
// Each entry of `next` is the new position times 256, its row's start.
const unsigned none = 24 * 256;
struct positions {
  int sides[24][6]; // t n w e s b
  uint16_t next[24 * 256];
  outrows<24, 2> top; // "%d\n" of the top, for outl()
};
positions die;

// The die's sides, from position k, and into it.
void put(int k) {
  const int *v = die.sides[k];
  t = v[0], n = v[1], w = v[2], e = v[3], s = v[4], b = v[5];
}
void keep(int k) {
  const int v[6] = {t, n, w, e, s, b};
  memcpy(die.sides[k], v, sizeof v);
  die.top.row[k][0] = static_cast<char>('0' + t);
  die.top.row[k][1] = '\n';
}

// The position that the die is in, among the `found` known; a new one is
// kept as position `found`.
int which(int &found) {
  const int v[6] = {t, n, w, e, s, b};
  int j = 0;
  while (j < found && memcmp(die.sides[j], v, sizeof v) != 0)
    j++;
  if (j == found)
    keep(found++);
  return j;
}

// Rolls the die from each position known, by each byte that moves it from
// the start, until no roll finds a new position.
void findpositions() {
  for (uint16_t &to : die.next)
    to = none;
  reset();
  int found = 0;
  which(found);
  unsigned char dirs[256];
  int ndirs = 0;
  for (int c = 0; c < 256; c++) {
    put(0);
    rotation(static_cast<char>(c));
    if (which(found) != 0)
      dirs[ndirs++] = static_cast<unsigned char>(c);
  }
  for (int k = 0; k < found; k++)
    for (int i = 0; i < ndirs; i++) {
      put(k);
      rotation(static_cast<char>(dirs[i]));
      die.next[k * 256 + dirs[i]] = static_cast<uint16_t>(which(found) * 256);
    }
}

// The loop over the cases, built for each vector level.
int loop() {
  findpositions();
  tokens in;
  out o;
  int count;
  for (int64_t item = 1;
       in.nextint(o, item, &count, "roll count") && count != 0; item++) {
    unsigned at = 0; // reset()'s position, times 256
    bool ended;
    int took = in.firsts(o, count, &ended, [&](unsigned char c) {
      unsigned to = die.next[at + c];
      at = to != none ? to : at;
      return to != none;
    });
    if (took < count && ended)
      fail(o, in, item).say("input ends before word %d of %d", took + 1, count);
    if (took < count)
      fail(o, in, item)
          .say("\"%s\" does not begin with a lower-case n, s, e or w",
               quoted(in.take(o)).s);
    o.outl(die.top.line(at / 256, 2));
  }
  return o.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: dieroll < cases
Reads cases of a roll count and that many words, until a count of 0 or the
end of the input. For each case it rolls a die, which starts with 1 on top,
2 north, 3 west, 4 east, 5 south and 6 at the bottom, one quarter turn per
word in the direction of its first letter, which must be a lower-case n, s,
e or w ("North" is an error), and prints the number on top. A count below 0
reads no words and prints 1.
Example: echo '2 north east  1 west  0' | dieroll   prints 3 and 4.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "dieroll", "case", help));
}
#endif
