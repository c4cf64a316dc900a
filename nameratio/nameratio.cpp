// nameratio: for each pair of names, the smaller of their letter-sum digits
// as a percentage of the larger.
#include "scan.hpp"

namespace {

// Lower-cases the n bytes at s in place, without a branch: cases mix
// unpredictably in names.
void StringLower(char *s, size_t n) {
  for (size_t i = 0; i < n; i++)
    s[i] = char(s[i] + (s[i] >= 'A' && s[i] <= 'Z' ? 32 : 0));
}

// The letter sum of the name of n bytes at s: a = 1 to z = 26, case ignored.
int convert(char *s, size_t n) {
  StringLower(s, n);
  int sum = 0;
  for (size_t i = 0; i < n; i++)
    sum += s[i] >= 'a' && s[i] <= 'z' ? s[i] - 96 : 0;
  return sum;
}

// The sum of the decimal digits of v, which is greater than 9. The digits are
// written by hand, the same text as "%d" gives, since this runs for every name.
int sumdig(int v) {
  char s[112];
  char *p = s + sizeof s - 1;
  *p = '\0';
  do
    *--p = char('0' + v % 10);
  while (v /= 10);
  int sum = 0;
  for (; *p; p++)
    sum += *p - '0';
  return sum;
}

// Reads the next line and returns the value of the name that it holds, or -1
// when no line is left. The name ends at the line feed or at the first zero
// byte. A long line comes a chunk at a time, and its letter sum is reduced to
// one digit chunk by chunk, which keeps the digit that the whole sum would
// give (digit sums keep the value modulo 9 and keep it positive), so that a
// line of any length fits an int.
int name() {
  if (at == slen && !chunk())
    return -1;
  int v = 0;
  bool whole = true; // no zero byte met yet
  for (;;) {
    size_t e = find(whole);
    if (whole) {
      v += convert(reinterpret_cast<char *>(sbuf + at), e - at);
      while (v > 9)
        v = sumdig(v);
    }
    at = e;
    if (e == slen) {
      if (!chunk())
        return v;
    } else if (sbuf[e] == '\n') {
      at++;
      return v;
    } else {
      whole = false; // a zero byte: nothing after it counts
    }
  }
}

// The answer line for the values x and y (0 to 9), formatted once each.
const char *answer(int x, int y) {
  static char memo[10][10][16];
  char *line = memo[x][y];
  if (!*line) {
    double q = x > y ? double(y) / x : double(x) / y; // 0 / 0 is not a number
    double pct = q * 100.0;
    snprintf(line, sizeof memo[x][y], "%.2f %%\n", pct);
  }
  return line;
}

const char help[] = R"(usage: nameratio < names
Reads lines in pairs, one name per line. Each name's letter sum (a = 1 to
z = 26, case ignored, other bytes ignored) is reduced to one digit by repeated
digit sums; prints the smaller digit as a percentage of the larger.
Example: printf 'abc\nz\n' | nameratio   prints 75.00 %.
)";

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "nameratio", "pair", help);
  int x, y;
  while ((x = name()) >= 0 && (y = name()) >= 0)
    outs(answer(x, y));
  return finish();
}
