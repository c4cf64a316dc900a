#include "out.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

char oblock[osize];

namespace {
const char *name = "";

[[noreturn]] void writefail() {
  int e = errno;
#ifdef _WIN32
  // Windows has no SIGPIPE. A write to a pipe fails only where its reader has
  // closed it (EPIPE or EINVAL from the C runtime): the program ends here as
  // the signal ends it on Linux, silently, with a shell's status (128 + 13).
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(1))) ==
      FILE_TYPE_PIPE)
    exit(141);
#endif
  fprintf(stderr, "%s: write error: %s\n", name, strerror(e));
  exit(1);
}
} // namespace

const char *&progname() { return name; }

char *ohand(char *o, bool held, unsigned due) {
  if (held) { // as the loop's writer would: its own code, apart from the loop
    plain::out w;
    w.o = o;
    w.outu(due, '\n');
    o = w.o;
  }
  size_t n = static_cast<size_t>(o - oblock);
  if (fwrite(oblock, 1, n, stdout) != n)
    writefail();
  return oblock;
}

int closeout() {
  if (fflush(stdout) != 0 || ferror(stdout))
    writefail();
  return 0;
}
