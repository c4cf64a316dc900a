#include "level.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "read.hpp"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

const char *const levelname[level::count] = {
#define LEVEL_ROW(name, flags) #name,
#include "levels.def"
};

// From cpuid, by the table's leaves and bits, so that a test can hold each row
// to what the kernel reports; each leaf asked once (each can cost
// microseconds in a virtual machine).
uint32_t cpusets() {
  uint32_t have = 0;
#if defined(__x86_64__)
  struct {
    unsigned leaf, r[4];
  } asked[level::nsets];
  int n = 1;
  unsigned *one = asked[0].r;
  asked[0].leaf = 1;
  __cpuid(1, one[0], one[1], one[2], one[3]);
  unsigned long long xcr0 = 0;
  if (one[level::ecx] & bit_OSXSAVE) {
    unsigned lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    xcr0 = lo | static_cast<unsigned long long>(hi) << 32;
  }
  for (int k = 0; k < level::nsets; k++) {
    const level::set &s = level::sets[k];
    int i = 0;
    while (i < n && asked[i].leaf != s.leaf)
      i++;
    if (i == n) {
      unsigned *r = asked[n].r;
      asked[n++].leaf = s.leaf;
      if (!__get_cpuid_count(s.leaf, 0, &r[0], &r[1], &r[2], &r[3]))
        r[0] = r[1] = r[2] = r[3] = 0; // a leaf beyond the processor's
    }
    if ((asked[i].r[s.r] >> s.bit & 1) && (xcr0 & s.xcr0) == s.xcr0)
      have |= 1u << k;
  }
#endif
  return have;
}

int cpulevel() {
  const uint32_t have = cpusets();
  int l = level::count - 1;
  while (l > 0 && (level::uses[l] & ~have))
    l--;
  return l;
}

int levelof(const char *name) {
  int l = 0;
  while (l < level::count && strcmp(name, levelname[l]) != 0)
    l++;
  return l;
}

choice choose(int built) {
  choice c{0, cpulevel(), nullptr};
  c.top = c.top < built ? c.top : built - 1;
  c.level = c.top;
  const char *s = getenv(levelvar);
  if (!s || !*s) // unset, or set to nothing as `FILTERS_LEVEL= NAME` does
    return c;
  int l = levelof(s);
  if (l == level::count) {
    token t;
    keep(t, reinterpret_cast<const unsigned char *>(s), strlen(s));
    fprintf(stderr, "%s: %s=\"%s\" is not a level; the levels:", progname(),
            levelvar, quoted(t).s);
    for (l = 0; l < level::count; l++)
      fprintf(stderr, " %s", levelname[l]);
    fputc('\n', stderr);
    exit(2);
  }
  c.asked = levelname[l];
  c.level = l < c.top ? l : c.top;
  return c;
}
