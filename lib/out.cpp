#include "out.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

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

int closeout() {
  if (fflush(stdout) != 0 || ferror(stdout))
    writefail();
  return 0;
}

void writefail() {
  int e = errno;
#ifdef _WIN32
  // Windows has no SIGPIPE. A write to a pipe fails only where its reader
  // has closed it (which the C runtime reports as EPIPE or EINVAL): the
  // program ends here, as the signal ends it on Linux, silently and with the
  // status that a shell gives a program that the signal ends (128 + 13).
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(1))) ==
      FILE_TYPE_PIPE)
    exit(141);
#endif
  fprintf(stderr, "%s: write error: %s\n", name, strerror(e));
  exit(1);
}
