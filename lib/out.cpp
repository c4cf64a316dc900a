#include "out.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
char block[osize];
const char *name = "";
} // namespace

const char *&progname() { return name; }

char *oblock() { return block; }

char *ohand(char *o) {
  size_t n = static_cast<size_t>(o - block);
  if (fwrite(block, 1, n, stdout) != n)
    writefail();
  return block;
}

char *drain(char *o, bool held, unsigned due) {
  if (held) { // a writer leaves room for one more number
    out h{o, o};
    h.outu(due, '\n');
    o = h.o;
  }
  ohand(o);
  if (fflush(stdout) != 0)
    writefail();
  return block;
}

int finish(out w) {
  drain(w.o, w.held, w.due);
  if (ferror(stdout))
    writefail();
  return 0;
}

void writefail() {
  int e = errno;
  fprintf(stderr, "%s: write error: %s\n", name, strerror(e));
  exit(1);
}
