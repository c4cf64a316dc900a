// The table of levels (lib/levels.def) for the scripts, and what this
// processor runs, so that no script reads the table itself:
//
//   set NAME QEMU HERE    each instruction set, qemu-user's name of it, and
//                         HERE 1 where this processor and system run it
//   level NAME HERE SETS  each level of this processor's kind, the plain
//                         level first, HERE 1 up to the widest that it
//                         runs, and its sets joined by commas ("-" for none)
//
// The build makes it beside the programs' folder (build/leveltable).
#include <cstdio>

#include "level.hpp"

int main() {
  const uint32_t have = cpusets();
  for (int k = 0; k < level::nsets; k++)
    printf("set %s %s %d\n", level::sets[k].name, level::sets[k].qemu,
           int(have >> k & 1));
  for (int l = 0; l < level::count; l++) {
    printf("level %s %d ", levelname[l], int(l <= cpulevel()));
    const char *sep = "";
    for (int k = 0; k < level::nsets; k++)
      if (level::uses[l] >> k & 1) {
        printf("%s%s", sep, level::sets[k].name);
        sep = ",";
      }
    puts(*sep ? "" : "-");
  }
}
