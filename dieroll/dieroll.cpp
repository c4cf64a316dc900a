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

// For each byte, the sides that a roll in its direction moves: `to`, where
// the top goes, and `from`, the opposite side, which comes up. A table and not
// a switch, since the directions come in no order that a branch could guess.
// The four directions alone have sides.
struct rolls {
  int *to[256], *from[256];
  constexpr rolls() : to(), from() {
    set('n', &n, &s);
    set('s', &s, &n);
    set('e', &e, &w);
    set('w', &w, &e);
  }
  constexpr void set(unsigned char c, int *side, int *opposite) {
    to[c] = side;
    from[c] = opposite;
  }
};
constexpr rolls roll;

// Whether byte c (0 to 255) is a direction: n, s, e or w.
bool moves(int c) { return roll.to[c] != nullptr; }

// One quarter turn north, south, east or west: a byte that moves().
void rotation(char c) {
  unsigned char k = static_cast<unsigned char>(c);
  tip(*roll.to[k], *roll.from[k]);
}

// The loop over the cases, built for each vector level.
int loop() {
  tokens in;
  out w;
  int count;
  for (int64_t item = 1;
       in.nextint(w, item, &count, "roll count") && count != 0; item++) {
    reset();
    for (int i = 0; i < count; i++) {
      if (!in.next(w))
        fail(w, in, item).say("input ends before word %d of %d", i + 1, count);
      int c = in.first();
      if (!moves(c))
        fail(w, in, item)
            .say("\"%s\" does not begin with a lower-case n, s, e or w",
                 quoted(in.take(w)).s);
      rotation(static_cast<char>(c));
    }
    w.outc(static_cast<char>('0' + t)); // "%d\n" for 1 to 6
    w.outc('\n');
  }
  return w.flush();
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
