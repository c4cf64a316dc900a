// Must not build: a level whose instruction sets name one that no row of
// levels.def detects (CMakeLists.txt checks that the compiler says so).
#include "level.hpp"

constexpr uint32_t flags = level::mask("avx2,nosuchset");
