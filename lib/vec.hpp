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

// `PER_LEVEL(f)`, for a template `template <int L> KERNEL void f()` (a
// program's loop over its cases, say), compiles f once for each level and
// defines `fs[levels]`, each level's instance, for the caller to run
// `fs[level()]()`. Without vector levels, every entry is the plain one.
#if VECTOR_LEVELS
#define PER_LEVEL(f)                                                           \
  AVX512 void f##512() { f<avx512>(); }                                        \
  AVX2 void f##256() { f<avx2>(); }                                            \
  SSE4 void f##128() { f<sse4>(); }                                            \
  void (*const f##s[levels])() = {f<plain>, f##128, f##256, f##512}
#else
#define PER_LEVEL(f)                                                           \
  void (*const f##s[levels])() = {f<plain>, f<plain>, f<plain>, f<plain>}
#endif

// Kernels pass vectors between inline functions, which GCC and Clang warn
// may change the calling convention; they are always inlined, so nothing
// crosses a call.
#define KERNEL inline __attribute__((always_inline))
