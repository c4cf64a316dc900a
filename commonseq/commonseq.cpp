// commonseq: the length of the longest common subsequence of the two lines of
// each pair of input lines.
#include "util.hpp"

namespace {

const int limit = 1004;     // longest line: the table's last row and column
const long most = 1L << 20; // how far an over-long line is counted

char str1[1024], str2[1024];

// Prints the length of the longest common subsequence of str1 and str2.
void test() {
  // tab[i][j]: the answer for the first i bytes of str1 and the first j bytes
  // of str2. Row 0 and column 0 stay 0.
  static int tab[limit + 1][limit + 1];
  const int len1 = static_cast<int>(strlen(str1));
  const int len2 = static_cast<int>(strlen(str2));
  for (int i = 1; i <= len1; i++) {
    const int *up = tab[i - 1];
    int *row = tab[i];
    const char a = str1[i - 1];
    int left = 0; // entry (i, j - 1), held in a register
    for (int j = 1; j <= len2; j++) {
      // On a tie the entry above is copied.
      left = a == str2[j - 1] ? up[j - 1] + 1 : up[j] < left ? left : up[j];
      row[j] = left;
    }
  }
  outu(static_cast<unsigned>(tab[len1][len2]));
  outc('\n');
  // Every pair finds the table all zero, as it is at start-up. Only the
  // entries written above can be non-zero, so clearing just those is enough:
  // a pair costs what its own size does, not 4 MB of clearing.
  for (int i = 1; i <= len1; i++)
    memset(tab[i] + 1, 0, len2 * sizeof tab[i][0]);
}

// Called on the byte after the first 1004 of a line: counts the line on, up
// to `most` bytes, and stops the program.
[[noreturn]] void toolong(const char *which) {
  long n = limit + 1;
  for (int c = getb(); c != EOF && c != '\n' && c != '\0'; c = getb())
    if (++n > most)
      fail(tokline, "%s line has more than %ld bytes, over the %d-byte limit",
           which, most, limit);
  fail(tokline, "%s line has %ld bytes, over the %d-byte limit", which, n,
       limit);
}

// Reads the next line into s without its line feed, up to its first zero
// byte. Returns false when no byte is left.
bool readline(char *s, const char *which) {
  int c = getb();
  if (c == EOF)
    return false;
  mark();
  int n = 0;
  for (; c != EOF && c != '\n' && c != '\0'; c = getb()) {
    if (n == limit)
      toolong(which);
    s[n++] = static_cast<char>(c);
  }
  s[n] = '\0';
  while (c != EOF && c != '\n')
    c = getb();
  line += c == '\n';
  return true;
}

const char help[] = R"(usage: commonseq < lines
Reads lines in pairs and prints for each pair the length of the longest
common subsequence of its two lines: the most bytes that can be picked out
of both lines in the same order. A line holds at most 1004 bytes.
Example: printf 'ABCBDAB\nBDCABA\n' | commonseq   prints 4.
)";

} // namespace

int main(int argc, char **argv) {
  setup(argc, argv, "commonseq", "pair", help);
  // An unpaired last line ends the loop like the end of the input.
  for (item = 1; readline(str1, "first") && readline(str2, "second"); item++)
    test();
  return finish();
}
