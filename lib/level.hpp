// The levels of the vector unit, and how a program is built once for each
// level of levels.def (CMakeLists.txt), with LEVEL (its number), LEVEL_NS
// (its name) and LEVEL_FLAGS (its instruction sets): what lies between
// LEVEL_BEGIN and LEVEL_END lands in namespace LEVEL_NS, built for the level.
// No mark to forget, no level's inline copy stands in for another's, and no
// system header is built for a wider unit, as all come before a region. Data
// in a region is each level's own.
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

extern const char *const levelname[level::count]; // for tests and bench
int cpulevel(); // the widest level that this processor runs

#ifndef LEVEL
#define LEVEL 0
#define LEVEL_NS plain
#endif
#ifndef LEVELS // the program is built for the first LEVELS levels
#define LEVELS 1
#endif

// clang-format off
#define LEVEL_PRAGMA(x) _Pragma(#x)
#if defined(LEVEL_FLAGS) && defined(__clang__)
#define LEVEL_PUSH(f) LEVEL_PRAGMA(clang attribute push(__attribute__((target(f))), apply_to = function))
#define LEVEL_POP _Pragma("clang attribute pop")
#elif defined(LEVEL_FLAGS)
#define LEVEL_PUSH(f) _Pragma("GCC push_options") LEVEL_PRAGMA(GCC target(f))
#define LEVEL_POP _Pragma("GCC pop_options")
#else
#define LEVEL_PUSH(f)
#define LEVEL_POP
#endif
#define LEVEL_BEGIN LEVEL_PUSH(LEVEL_FLAGS) namespace LEVEL_NS {
#define LEVEL_END } LEVEL_POP
// clang-format on

namespace LEVEL_NS {
// The level that this copy of the code is built for.
constexpr int here = LEVEL;
} // namespace LEVEL_NS

// A program's loop at level L: LEVEL_LOOP(f), after its LEVEL_END, makes f
// the loop of its level. main() calls run(): the loop of the widest level
// built that the processor runs (in a test-only build, FORCE_LEVEL's).
template <int L> int levelloop();
#define LEVEL_LOOP(f)                                                          \
  template <> int levelloop<LEVEL>() { return LEVEL_NS::f(); }

template <size_t... I> int run(int want, std::index_sequence<I...>) {
  static int (*const loops[])() = {levelloop<int(I)>...};
  return loops[want < LEVELS ? want : LEVELS - 1]();
}

inline int run() {
#ifdef FORCE_LEVEL
  return run(FORCE_LEVEL, std::make_index_sequence<LEVELS>());
#else
  return run(cpulevel(), std::make_index_sequence<LEVELS>());
#endif
}
