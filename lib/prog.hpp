// The program: its name, its arguments and its diagnostics.
#pragma once

#include "out.hpp"

// Takes the program's name, its word for one case ("query", "pair",
// "case") and its --help text, and deals with the arguments: --help or
// --version alone print and exit 0; anything else exits 2 with one line on
// standard error.
void setup(int argc, char **argv, const char *name, const char *word,
           const char *help);

// Stops on input that cannot be answered (line and case counted in 64
// bits, which a pipe can pass on any processor): the answers made so far (up to
// w's position) go out first, then "NAME: line LINE: WORD ITEM: WHAT" on
// standard error, and exit status 1.
[[noreturn]] void fail(out w, int64_t line, int64_t item, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
