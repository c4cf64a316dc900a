// The program: its name, its arguments, its diagnostics and its memory.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Takes the program's name, its word for a case ("query", say) and its --help
// text, and deals with the arguments: --help or --version alone print and
// exit 0; anything else exits 2 with one line on standard error.
void setup(int argc, char **argv, const char *name, const char *word,
           const char *help);

// Stops on input that cannot be answered, once the answers made so far are
// written out (a reader's fail() does both): "NAME: line LINE: WORD ITEM:
// WHAT" on standard error, and exit status 1. Line and case are counted in 64
// bits, which a pipe can pass on any processor.
[[noreturn]] void vfail(int64_t line, int64_t item, const char *fmt,
                        va_list ap);

// Gives p, which holds `room` entries of `size` bytes (none at first), room
// for entry k: twice its room or more, but `most` entries where that is more
// than k; the entries held are kept, new ones zeroed where `zero`. The block
// is aligned to 64 bytes, one of 2 MiB or more to 2 MiB with huge pages asked
// for, as the first touch of each small page costs more than the work on it.
// False, and p as it was, when memory cannot hold it.
bool growbytes(void *&p, size_t &room, size_t k, size_t most, size_t size,
               bool zero);
template <class T>
bool grow(T *&p, size_t &room, size_t k, size_t most = SIZE_MAX,
          bool zero = false) {
  void *q = p;
  bool ok = growbytes(q, room, k, most, sizeof(T), zero);
  p = static_cast<T *>(q);
  return ok;
}
