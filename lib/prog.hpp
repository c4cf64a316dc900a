// The program: its name, its arguments, its diagnostics and its memory.
#pragma once

#include <cstddef>
#include <cstdint>

// Takes the program's name, its word for a case ("query", say) and its --help
// text, and deals with the arguments: --help or --version alone print and
// exit 0; anything else exits 2 with one line on standard error. Returns the
// level to run, of the first `built` (choose(), level.hpp), which --version
// names. main() calls it through setup() (level.hpp), which knows `built`.
int start(int argc, char **argv, const char *name, const char *word,
          const char *help, int built);

// Stops on input that cannot be answered, once fail() (read.hpp) has written
// the answers so far: "NAME: line LINE: WORD ITEM: WHAT" on standard error,
// exit status 1. Line and case are 64-bit, which a pipe can pass anywhere.
// A failure left without its say() would let the loop go on: the compiler
// rejects it (testing/dropped.cpp).
struct [[nodiscard]] failure {
  int64_t line, item;
  [[noreturn]] __attribute__((format(printf, 2, 3), cold)) void
  say(const char *fmt, ...) const;
};

// Stops on a call that breaks a function's contract, a fault of the program
// and not of its input: "NAME: internal error: WHAT", and abort().
[[noreturn]] void misuse(const char *what);

// Gives p, of `room` entries of `size` bytes, room for entry k: twice its
// room or more, but `most` where that is above k; the entries are kept, new
// ones zeroed where `zero`. Where k is below `room`, p stays as it is.
// Aligned to 64 bytes, or from 2 MiB on to huge pages, whose first touch
// costs less. False, p as it was, when memory is out.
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
