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
  if (held) { // as a writer would: room for oroom bytes after o
    if (o > block + osize - oroom)
      o = ohand(o);
    o += snprintf(o, oroom, "%u\n", due);
  }
  ohand(o);
  if (fflush(stdout) != 0)
    writefail();
  return block;
}

int closeout() {
  if (fflush(stdout) != 0 || ferror(stdout))
    writefail();
  return 0;
}

void writefail() {
  int e = errno;
  fprintf(stderr, "%s: write error: %s\n", name, strerror(e));
  exit(1);
}
