/*
 * Reports the widest vector level this processor runs by checking its feature flags from the
 * widest level down; a build without vector levels always reports plain.
 */
#include "vec.hpp"

const char *const levelname[levels] = {"plain", "sse4", "avx2", "avx512"};

int cpulevel() {
#if VECTOR_LEVELS
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2"))
    return avx512;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
    return avx2;
  if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt"))
    return sse4;
#endif
  // Also reached on x86-64 when the processor lacks sse4.2 or popcnt.
  return plain;
}
