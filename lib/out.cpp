#include "out.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "prog.hpp"

namespace {
char block[osize];
}

char *oblock() { return block; }

char *ohand(char *o) {
  size_t n = static_cast<size_t>(o - block);
  if (fwrite(block, 1, n, stdout) != n)
    writefail();
  return block;
}

char *drain(char *o, long due) {
  if (due >= 0) { // a writer leaves room for one more number
    out w{o, o, -1};
    w.outu(static_cast<unsigned>(due), '\n');
    o = w.o;
  }
  ohand(o);
  if (fflush(stdout) != 0)
    writefail();
  return block;
}

int finish(out w) {
  drain(w.o, w.due);
  if (ferror(stdout))
    writefail();
  return 0;
}

void writefail() {
  int e = errno;
  fprintf(stderr, "%s: write error: %s\n", progname(), strerror(e));
  exit(1);
}
