// Must not build: a header of the library included after LEVEL_BEGIN, whose
// code would be built for the region's level (CMakeLists.txt checks that the
// compiler says so). Its system headers come first, as they would in a
// program, so that nothing else stops the build before.
#include <climits>
#include <cstdarg>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "level.hpp"

LEVEL_BEGIN
#include "read.hpp"
LEVEL_END
