// The levels of the vector unit, from levels.def, and how a program is built
// once for each level (cmake/levels.cmake), with LEVEL (its number), LEVEL_NS
// (its name) and LEVEL_FLAGS (its instruction sets, where it has any): what lies between LEVEL_BEGIN
// and LEVEL_END lands in namespace LEVEL_NS, built for the level. No mark to
// forget, no level's inline copy stands in for another's, and no header is
// built for a wider unit: all come before the first region, and one opened
// inside a region is a build error. Data in a region is each level's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "prog.hpp"

namespace level {
enum {
#define LEVEL_ROW(name, sets) name,
#include "levels.def"
  count
};

// An instruction set, and where CPUID reports it (see levels.def).
enum reg { eax, ebx, ecx, edx };
struct set {
  const char *name; // as a target attribute takes it
  unsigned leaf;
  reg r;
  unsigned bit, xcr0;
  const char *qemu; // qemu-user's name, nearly the kernel's
};
inline constexpr set sets[] = {
#define SET_ROW(name, leaf, reg, bit, xcr0, macros, qemu)                      \
  {name, leaf, reg, bit, xcr0, qemu},
#include "levels.def"
};
constexpr int nsets = sizeof sets / sizeof *sets;
static_assert(nsets <= 32, "a level's sets are the bits of a word");

// The sets named in `p`, "a,b,...", as a bit each; a name that no row of
// sets has is no constant, which stops the build.
constexpr uint32_t mask(const char *p) {
  uint32_t m = 0;
  while (*p) {
    size_t n = 0;
    while (p[n] && p[n] != ',')
      n++;
    int k = 0;
    for (; k < nsets; k++) {
      size_t i = 0;
      while (i < n && sets[k].name[i] == p[i])
        i++;
      if (i == n && !sets[k].name[n])
        break;
    }
    if (k == nsets)
      throw "levels.def: a level names a set that no SET_ROW detects";
    m |= 1u << k;
    p += n + (p[n] == ',');
  }
  return m;
}

// The sets that the code of each level is built for.
inline constexpr uint32_t uses[count] = {
#define LEVEL_ROW(name, sets) mask(sets),
#include "levels.def"
};
constexpr bool nested() {
  for (int l = 1; l < count; l++)
    if (uses[l - 1] & ~uses[l])
      return false;
  return true;
}
static_assert(nested(),
              "levels.def: each level holds the sets of the one below");
} // namespace level

extern const char *const levelname[level::count]; // for tests and bench
uint32_t cpusets(); // the sets that this processor and system run, as mask()
int cpulevel();     // the widest level whose sets it runs
int levelof(const char *name); // the level so named, or level::count

// The variable of the environment that lowers the level of a run, as
// OpenSSL's capability mask does: a level's name from the table. It changes
// the speed alone, never an answer, a diagnostic or a status.
const char levelvar[] = "FILTERS_LEVEL";

// The level that a run takes, of the first `built` of the table.
struct choice {
  int level;         // the one that runs
  int top;           // the widest of them that this processor runs
  const char *asked; // levelvar's name of a level, or null where unset
};
// The widest level built that the processor runs, lowered to the one that
// levelvar names where that is lower; a name that is no level of the table
// stops the program with status 2.
choice choose(int built);

#ifndef LEVEL
#define LEVEL 0
#define LEVEL_NS plain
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
// Inside a region, `inregion` is the region's own: a header that opens a
// region of its own there, included after LEVEL_BEGIN, stops the build.
using inregion = std::false_type;
#define LEVEL_BEGIN                                                            \
  static_assert(!inregion::value, "a header included after LEVEL_BEGIN");    \
  LEVEL_PUSH(LEVEL_FLAGS) namespace LEVEL_NS { using inregion = std::true_type;
#define LEVEL_END } LEVEL_POP
// clang-format on

namespace LEVEL_NS {
// The level that this copy of the code is built for.
constexpr int here = LEVEL;
} // namespace LEVEL_NS

// A program's loop at level L: LEVEL_LOOP(f), after its LEVEL_END, makes f
// the loop of its level. Each level's is declared here, from the table, as
// the specialization that the unit of that level defines.
template <int L> int loopat();
#define LEVEL_ROW(name, sets) template <> int loopat<level::name>();
#include "levels.def"
#define LEVEL_LOOP(f)                                                          \
  template <> int loopat<LEVEL>() { return LEVEL_NS::f(); }

// The plain level's unit, which holds main(), has setup() and runat(), of
// internal linkage, for the LEVELS_BUILT levels that the program is built for
// (the build gives the count; a program built by hand from its file and lib/
// has the plain level alone). No other level's unit has them.
#if LEVEL == 0
#ifndef LEVELS_BUILT
#define LEVELS_BUILT 1
#endif
namespace {
// Deals with the arguments, as start() does, and returns the level to run.
inline int setup(int argc, char **argv, const char *name, const char *word,
                 const char *help) {
  return start(argc, argv, name, word, help, LEVELS_BUILT);
}

template <size_t... I> int runat(int l, std::index_sequence<I...>) {
  static int (*const loops[])() = {loopat<int(I)>...};
  return loops[l]();
}
// Runs the program's loop at level l, which setup() chose: main's status. A
// template, so that only a unit that calls it (main's) names the loops.
template <size_t N = LEVELS_BUILT> int runat(int l) {
  return runat(l, std::make_index_sequence<N>());
}
} // namespace
#endif
