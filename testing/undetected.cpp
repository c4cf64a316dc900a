// Must not build: a level whose instruction sets name one that no row of
// levels.def detects. mask() of such a list is no constant, so that the
// level's row would not build; the assertion below has the compiler say so
// in its own words (CMakeLists.txt checks them), beside a list that is one.
#include "level.hpp"

constexpr char known[] = "avx2", unknown[] = "avx2,nosuchset";

// Whether mask(flags) is a constant: a default template argument that is
// none drops the first overload.
template <const char *flags, uint32_t = level::mask(flags)>
constexpr bool constant(int) {
  return true;
}
template <const char *flags> constexpr bool constant(long) { return false; }

static_assert(constant<known>(0), "mask() of known sets is a constant");
static_assert(constant<unknown>(0),
              "levels.def: a level names a set that no SET_ROW detects");
