// The levels of the vector unit, how the processor's is found, and the one
// way to compile a function for each level. A hot loop that is worth it is
// written once (an inline template over GCC/Clang vector types, or
// intrinsics), compiled for each level by the wrappers of PER_LEVEL, and
// picked in main from what the processor reports. No flag such as -mavx2:
// one binary runs on every x86-64; other processors run the plain loop.
#pragma once

// The levels, from the plain loop up to the widest unit a kernel serves,
// and their count: level::plain and so on, an int for a template argument.
namespace level {
enum { plain, sse4, avx2, avx512, count };
}

// The level's name, for the benchmark and the tests.
extern const char *const levelname[level::count];

// The widest level that this processor runs.
int cpulevel();

// The level that main picks, once. A test-only build defines FORCE_LEVEL to
// run the kernels of one level whatever the processor has; the programs
// themselves take no option or environment variable for it. Inline, so that
// the define of the program's own build decides.
inline int runlevel() {
#ifdef FORCE_LEVEL
  return FORCE_LEVEL;
#else
  return cpulevel();
#endif
}

#if defined(__x86_64__)
#define SSE4 __attribute__((target("sse4.2,popcnt")))
#define AVX2 __attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt")))
#define AVX512                                                                 \
  __attribute__((                                                              \
      target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2,lzcnt,popcnt")))
#define VECTOR_LEVELS 1
#else
#define VECTOR_LEVELS 0 // the plain loop alone
#endif

// Marks every helper that a per-level loop reaches: always inlined, so that
// it runs at the loop's level (called, it would run at the baseline), keeps
// a reader's or writer's position in the loop's registers, and passes
// vectors without a call (GCC and Clang warn that this may change the
// calling convention, but nothing crosses a call).
#define AT_LEVEL inline __attribute__((always_inline))

// PER_LEVEL(fs, f), for a function template `template <int L> AT_LEVEL R
// f(A...)`, compiles f once for each level and defines the table
// `fs[level::count]` of each level's instance: main runs `fs[runlevel()](...)`,
// and a caller that is itself compiled for level L runs `fs[L](...)`. Without
// vector levels, every entry is the plain one.
#if VECTOR_LEVELS
#define PER_LEVEL(fs, f)                                                       \
  template <class... A> SSE4 auto f##_sse4(A... a) {                           \
    return f<level::sse4>(a...);                                               \
  }                                                                            \
  template <class... A> AVX2 auto f##_avx2(A... a) {                           \
    return f<level::avx2>(a...);                                               \
  }                                                                            \
  template <class... A> AVX512 auto f##_avx512(A... a) {                       \
    return f<level::avx512>(a...);                                             \
  }                                                                            \
  constexpr decltype(&f<level::plain>) fs[level::count] = {                    \
      f<level::plain>, f##_sse4, f##_avx2, f##_avx512}
#else
#define PER_LEVEL(fs, f)                                                       \
  constexpr decltype(&f<level::plain>) fs[level::count] = {                    \
      f<level::plain>, f<level::plain>, f<level::plain>, f<level::plain>}
#endif
