// The level that main() runs. Built once for the programs, and once for each
// level with FORCE_LEVEL, for the test-only builds forced to that level.
#include "level.hpp"
#include "prog.hpp"

int picklevel(int built) {
  const int cpu = cpulevel();
#ifdef FORCE_LEVEL
  static_assert(FORCE_LEVEL >= 0 && FORCE_LEVEL < level::count,
                "FORCE_LEVEL is a level of levels.def");
  if (FORCE_LEVEL >= built)
    misuse("forced to a level that the program is not built for");
  if (FORCE_LEVEL > cpu)
    misuse("forced to a level that this processor does not run");
  return FORCE_LEVEL;
#else
  return cpu < built ? cpu : built - 1;
#endif
}
