#include "prog.hpp"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "out.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#ifndef VERSION
#define VERSION "dev"
#endif

static const char *word = ""; // the program's word for a case

// Windows: the same bytes as on Linux, with no \r put in or taken out and
// no byte 26 taken for the end: standard output and error in binary mode,
// and standard input too, unless it is a console, where the C runtime's text
// mode ends the input on Ctrl+Z and Enter, and gives a typed line's end as
// "\n", as a terminal does on Linux.
static void binary() {
#ifdef _WIN32
  if (!_isatty(0))
    _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
#endif
}

void setup(int argc, char **argv, const char *prog, const char *unit,
           const char *help) {
  binary();
  const char *name = progname() = prog;
  word = unit;
  if (argc == 1)
    return;
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(help, stdout);
    exit(closeout());
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    printf("%s %s\n", name, VERSION);
    exit(closeout());
  }
  fprintf(stderr,
          "%s: reads standard input and takes no arguments (try --help)\n",
          name);
  exit(2);
}

void vfail(int64_t line, int64_t item, const char *fmt, va_list ap) {
  fprintf(stderr, "%s: line %" PRId64 ": %s %" PRId64 ": ", progname(), line,
          word, item);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  exit(1);
}
