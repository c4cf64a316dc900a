/*
 * Handles the program's setup, its diagnostics and its memory. start() puts the standard streams
 * in binary mode on Windows, stores the program's name and its word for a case, answers --help and
 * --version, and returns the level picked by choose(). failure::say() and misuse() each print one
 * line on standard error and stop the program, with exit status 1 or abort() respectively.
 * growbytes() moves an array into a larger aligned block.
 */
#include "prog.hpp"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level.hpp"
#include "out.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#else
#include <sys/mman.h>
#endif

#ifndef VERSION
#define VERSION "dev"
#endif

// Set by start(); failure::say() prints it before the case number.
static const char *word = ""; // the program's word for a case

// "vector level: NAME", and what lowered it or asked for more, if anything.
static void version(const char *name, const choice &c) {
  printf("%s %s\nvector level: %s", name, VERSION, levelname[c.level]);
  // A level below the top means the variable lowered it; otherwise a name that differs from the
  // level run means the variable asked for more than this processor runs.
  if (c.asked && c.level < c.top)
    printf(" (lowered by %s=%s from %s)", levelvar, c.asked,
           levelname[c.top]);
  else if (c.asked && strcmp(c.asked, levelname[c.level]) != 0)
    printf(" (%s=%s asks for more than this processor runs)", levelvar,
           c.asked);
  else if (c.asked)
    printf(" (%s=%s)", levelvar, c.asked);
  putchar('\n');
}

int start(int argc, char **argv, const char *prog, const char *unit,
          const char *help, int built) {
#ifdef _WIN32 // the bytes as on Linux; a console's input ends on Ctrl+Z, Enter
  if (!_isatty(0))
    _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
#endif
  const char *name = progname() = prog;
  word = unit;
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(help, stdout);
    exit(closeout());
  }
  // With any other argument beside it, --version exits 2 as well; choose() runs first so that it
  // names the level.
  const bool asked = argc == 2 && strcmp(argv[1], "--version") == 0;
  if (argc > 1 && !asked) {
    fprintf(stderr,
            "%s: reads standard input and takes no arguments (try --help)\n",
            name);
    exit(2);
  }
  const choice c = choose(built);
  if (asked) {
    version(name, c);
    exit(closeout());
  }
  return c.level;
}

void failure::say(const char *fmt, ...) const {
  fprintf(stderr, "%s: line %" PRId64 ": %s %" PRId64 ": ", progname(), line,
          word, item);
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputc('\n', stderr);
  exit(1);
}

void misuse(const char *what) {
  fprintf(stderr, "%s: internal error: %s\n", progname(), what);
  abort();
}

bool growbytes(void *&p, size_t &room, size_t k, size_t most, size_t size,
               bool zero) {
  // limit keeps n * size below SIZE_MAX / 2, so the rounding up to align cannot overflow.
  const size_t big = size_t(1) << 21, limit = SIZE_MAX / 2 / size;
  if (k < room) // room for k already: a smaller block would lose entries
    return true;
  if (k >= limit)
    return false;
  // Example: room 1024, k 1024 gives 2048, or most (1500, say) where most is above k; room 0 gives
  // 1024.
  size_t n = room < limit / 2 ? 2 * room : limit;
  n = n < 1024 ? 1024 : n;
  n = n <= k ? k + 1 : n;
  n = n > most && most > k ? most : n;
  // Example: 2048 entries of 8 bytes is 16 KiB, below 2 MiB, so align is 64 and bytes stays 16384.
  const size_t align = n * size < big ? 64 : big,
               bytes = (n * size + align - 1) / align * align;
#ifdef _WIN32
  void *q = _aligned_malloc(bytes, align);
#else
  void *q = aligned_alloc(align, bytes); // bytes is a multiple of align
#endif
  if (!q)
    return false;
#if defined(MADV_HUGEPAGE)
  if (align == big)
    madvise(q, bytes, MADV_HUGEPAGE);
#endif
  if (room)
    memcpy(q, p, room * size);
  if (zero)
    memset(static_cast<char *>(q) + room * size, 0, (n - room) * size);
#ifdef _WIN32
  _aligned_free(p);
#else
  free(p);
#endif
  p = q;
  room = n;
  return true;
}
