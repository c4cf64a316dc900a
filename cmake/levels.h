// lib/levels.def as the build reads it: this file, run through the C++
// compiler's preprocessor (cmake/levels.cmake), is a CMake script with a call
// a row, so that the table has one reader, as the code has.
#define SET_ROW(name, leaf, reg, bit, xcr0, macros, qemu) set_row(name macros)
#define LEVEL_ROW(name, sets) level_row(name sets)
#include "levels.def"
