#include "util.hpp"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>

#include <unistd.h>

#ifndef VERSION
#define VERSION "dev"
#endif

const char *prog = "";
const char *unit = "";
long item;

unsigned char ibuf[(1 << 16) + 1] = {' '};
const unsigned char *ip = ibuf, *iend = ibuf;
long line = 1, tokline;

unsigned char tok[24];
size_t toklen, tokdigits;
unsigned long long tokval;

char obuf[1 << 16];
size_t oused;
void (*heldback)();

namespace {

// Hands the answers due to standard output; false when that fails.
bool drain() {
  if (heldback)
    heldback();
  bool ok = fwrite(obuf, 1, oused, stdout) == oused;
  oused = 0;
  return fflush(stdout) == 0 && ok;
}

} // namespace

void setup(int argc, char **argv, const char *name, const char *word,
           const char *help) {
  prog = name;
  unit = word;
  if (argc == 1)
    return;
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(help, stdout);
    exit(finish());
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    printf("%s %s\n", prog, VERSION);
    exit(finish());
  }
  fprintf(stderr,
          "%s: reads standard input and takes no arguments (try --help)\n",
          prog);
  exit(2);
}

void fail(long at, const char *fmt, ...) {
  if (!drain())
    writefail();
  fprintf(stderr, "%s: line %ld: %s %ld: ", prog, at, unit, item);
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputc('\n', stderr);
  exit(1);
}

void writefail() {
  int e = errno;
  fprintf(stderr, "%s: write error: %s\n", prog, strerror(e));
  exit(1);
}

void oflush() {
  if (fwrite(obuf, 1, oused, stdout) != oused)
    writefail();
  oused = 0;
}

int finish() {
  if (heldback)
    heldback();
  oflush();
  if (fflush(stdout) != 0 || ferror(stdout))
    writefail();
  return 0;
}

size_t readin(void *to, size_t size) {
  static bool ended; // a terminal may give more after its end of input
  if (ended)
    return 0;
  // The answers made so far reach the kernel before the read can wait, so
  // that a program driven over a pipe answers each case as it is read.
  if (!drain())
    writefail();
  ssize_t n;
  while ((n = read(0, to, size)) < 0 && errno == EINTR) {
  }
  if (n < 0) { // every answer due is out already
    fprintf(stderr, "%s: read error: %s\n", prog, strerror(errno));
    exit(1);
  }
  ended = n == 0;
  return static_cast<size_t>(n);
}

bool refill() {
  size_t n = readin(ibuf, sizeof ibuf - 1);
  ibuf[n] = ' ';
  ip = ibuf;
  iend = ibuf + n;
  return n > 0;
}

const char *quoted() {
  static char s[sizeof tok * 4 + 4];
  size_t k = 0;
  for (size_t i = 0; i < toklen && i < sizeof tok; i++) {
    int c = tok[i];
    bool plain = c >= ' ' && c <= '~' && c != '"' && c != '\\';
    k += snprintf(s + k, sizeof s - k, plain ? "%c" : "\\x%02x", c);
  }
  snprintf(s + k, sizeof s - k, "%s", toklen > sizeof tok ? "..." : "");
  return s;
}

void notint(int r, const char *field) {
  if (r == notnum)
    fail(tokline, "expected an integer as the %s, found \"%s\"", field,
         quoted());
  fail(tokline, "the %s \"%s\" is not a number from %d to %d", field, quoted(),
       INT_MIN, INT_MAX);
}
