// The vector unit. A hot loop that is worth it is written once as a kernel
// (an inline function template over GCC/Clang vector types), compiled for
// each instruction set by wrappers marked with the attributes below, and
// picked once at run time by level(). Nothing here needs a flag such as
// -mavx2: one binary runs on every x86-64, and the plain loop is the fallback
// on every other processor.
#pragma once

// The levels, from the plain loop up to the widest unit a kernel serves.
enum { plain, sse4, avx2, avx512, levels };

// The level's name, for the benchmark and the tests.
extern const char *const levelname[levels];

// The widest level that this processor runs.
int cpulevel();

// The level the kernels use. A test-only build defines FORCE_LEVEL to run
// the kernels of one level whatever the processor has; the programs
// themselves take no option or environment variable for it.
inline int level() {
#ifdef FORCE_LEVEL
  return FORCE_LEVEL;
#else
  // A static set on first use, not one initialised by a call, whose
  // thread-safe guard would link the C++ runtime library into every program.
  static int l = -1;
  if (l < 0)
    l = cpulevel();
  return l;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
#define SSE4 __attribute__((target("sse4.2,popcnt")))
#define AVX2 __attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt")))
#define AVX512                                                                 \
  __attribute__((                                                              \
      target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2,lzcnt,popcnt")))
#define VECTOR_LEVELS 1
#else
#define VECTOR_LEVELS 0 // the plain loop alone
#endif

// Kernels pass vectors between inline functions, which GCC and Clang warn
// may change the calling convention; they are always inlined, so nothing
// crosses a call.
#define KERNEL inline __attribute__((always_inline))
