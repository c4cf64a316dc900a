// The levels of the vector unit, which one the processor runs, and how a
// program's code is built for each. The source of a program that gains from
// the vector unit is compiled once per level of lib/levels.def (see
// CMakeLists.txt), each time with LEVEL, the level's number, LEVEL_NS, its
// name, and LEVEL_FLAGS, its instruction sets. What lies between LEVEL_BEGIN
// and LEVEL_END, the program's own code and the readers and writer of lib/,
// then lands in namespace LEVEL_NS and is built for that level: nothing
// needs a mark to run at its loop's level. No inline function built for a
// wider unit can become the copy that a narrower level calls, since each
// level's copies have names of their own, and the system headers are
// included before a region opens, so that none of their code is built for a
// wider unit. A source compiled without these macros is the plain level
// alone.
#pragma once

#include <cstddef>
#include <utility>

namespace level {
enum {
#define LEVEL_ROW(name, flags) name,
#include "levels.def"
#undef LEVEL_ROW
  count
};
} // namespace level

// The level's name, for the tests and the benchmark.
extern const char *const levelname[level::count];

// The widest level that this processor runs.
int cpulevel();

#ifndef LEVEL
#define LEVEL 0
#define LEVEL_NS plain
#endif
#ifndef LEVELS // the program is built for the first LEVELS levels
#define LEVELS 1
#endif

#define LEVEL_PRAGMA(x) _Pragma(#x)
#if defined(LEVEL_FLAGS) && defined(__clang__)
#define LEVEL_TARGET(f)                                                        \
  LEVEL_PRAGMA(                                                                \
      clang attribute push(__attribute__((target(f))), apply_to = function))
#define LEVEL_BEGIN LEVEL_TARGET(LEVEL_FLAGS) namespace LEVEL_NS {
#define LEVEL_END                                                              \
  }                                                                            \
  _Pragma("clang attribute pop")
#elif defined(LEVEL_FLAGS)
#define LEVEL_TARGET(f) LEVEL_PRAGMA(GCC target(f))
#define LEVEL_BEGIN                                                            \
  _Pragma("GCC push_options") LEVEL_TARGET(LEVEL_FLAGS) namespace LEVEL_NS {
#define LEVEL_END                                                              \
  }                                                                            \
  _Pragma("GCC pop_options")
#else
#define LEVEL_BEGIN namespace LEVEL_NS {
#define LEVEL_END }
#endif

namespace LEVEL_NS {
// The level that this copy of the code is built for.
constexpr int here = LEVEL;
} // namespace LEVEL_NS

// A program's loop at level L: LEVEL_LOOP(f), after a program's LEVEL_END,
// makes its function f the loop of its level. main() calls run(), which runs
// the loop of the widest level that the program is built for and the
// processor runs (in a test-only build, of level FORCE_LEVEL).
template <int L> int levelloop();
#define LEVEL_LOOP(f)                                                          \
  template <> int levelloop<LEVEL>() { return LEVEL_NS::f(); }

template <size_t... I> int run(int want, std::index_sequence<I...>) {
  static int (*const loops[])() = {levelloop<int(I)>...};
  return loops[want < LEVELS ? want : LEVELS - 1]();
}

inline int run() {
#ifdef FORCE_LEVEL
  const int want = FORCE_LEVEL;
#else
  const int want = cpulevel();
#endif
  return run(want, std::make_index_sequence<LEVELS>());
}
