#include "prog.hpp"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "out.hpp"

#ifndef VERSION
#define VERSION "dev"
#endif

static const char *word = ""; // the program's word for a case

void setup(int argc, char **argv, const char *prog, const char *unit,
           const char *help) {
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
