// The program: its name, its arguments and its diagnostics.
#pragma once

#include <cstdarg>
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
