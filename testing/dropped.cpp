// Must not build: a failure made and dropped without its say(), after which
// the loop would go on as though the input were sound (CMakeLists.txt checks
// that the compiler says so).
#include "read.hpp"

LEVEL_BEGIN
int loop() {
  tokens in;
  out w;
  int v;
  for (int64_t item = 1; in.nextint(w, item, &v, "value"); item++)
    if (v < 0)
      fail(w, in, item);
  return w.finish();
}
LEVEL_END
