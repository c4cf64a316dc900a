#include "level.hpp"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

const char *const levelname[level::count] = {
#define LEVEL_ROW(name, flags) #name,
#include "levels.def"
#undef LEVEL_ROW
};

// From cpuid, not __builtin_cpu_supports(), which links libgcc_s and slows
// the start, in few questions (each can cost microseconds in a virtual
// machine). AVX2 needs the system to save the SSE and AVX state (xgetbv), and
// AVX-512 its own state as well.
int cpulevel() {
#if defined(__x86_64__)
  unsigned top, a, b, c, d;
  __cpuid(0, top, b, c, d);
  __cpuid(1, a, b, c, d);
  if (!(c & bit_SSE4_2) || !(c & bit_POPCNT))
    return level::plain;
  if (top < 7 || !(c & bit_OSXSAVE))
    return level::sse4;
  unsigned lo, hi;
  __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  unsigned long long xcr0 = lo | static_cast<unsigned long long>(hi) << 32;
  __cpuid_count(7, 0, a, b, c, d);
  bool ymm = (xcr0 & 0x6) == 0x6 && (b & bit_AVX2) && (b & bit_BMI) &&
             (b & bit_BMI2); // which have come with lzcnt since the first
  if (ymm && (xcr0 & 0xe6) == 0xe6 && (b & bit_AVX512F) && (b & bit_AVX512BW) &&
      (b & bit_AVX512VL))
    return level::avx512;
  return ymm ? level::avx2 : level::sse4;
#else
  return level::plain;
#endif
}
