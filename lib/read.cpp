#include "read.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// Standard input. Before the first read, the chunk is empty after white space:
// p[0] is ' ', where the plain level's tokens::next() stops, ws[0] all ones,
// the end words set.
struct input {
  chunk c;              // the chunk last read, classified
  int64_t base = 1;     // the line of c's first byte
  bool ended = false;   // read() gave 0 (a terminal may give more after)
  bool claimed = false; // by a reader
  input() {
    c.p[0] = ' ';
    c.ws[0] = ~0ULL;
    c.ws[1] = c.nl[1] = c.nul[1] = 1;
  }
} in;

} // namespace

const splats splat = splatall();
const same32 below32 = same(0xffffffff);

chunk *inchunk() { return &in.c; }

chunk *claimchunk() {
  if (in.claimed)
    misuse("a second reader of standard input");
  in.claimed = true;
  return &in.c;
}

size_t readchunk() {
  chunk &c = in.c;
  in.base += c.cum[c.blocks];
  if (c.n > 0)
    c.ws[0] = plain::space(c.p[c.n - 1]) ? ~0ULL : 0;
  // What standard input hands over next: one read() each, not fread(), which
  // would wait for a full chunk.
  ssize_t n = 0;
  while (!in.ended && (n = read(0, c.p, c.most)) < 0 && errno == EINTR) {
  }
  if (n < 0) { // every answer due is out already
    fprintf(stderr, "%s: read error: %s\n", progname(), strerror(errno));
    exit(1);
  }
  in.ended = n == 0;
  c.n = static_cast<size_t>(n);
  memset(c.p + c.n, ' ', c.pad);
  c.blocks = (c.n + 63) / 64;
  c.ws[c.blocks + 1] = c.nl[c.blocks + 1] = c.nul[c.blocks + 1] = 1;
  return c.blocks;
}

int64_t lineat(size_t i) {
  int64_t n = in.base + in.c.cum[i >> 6];
  for (size_t k = i & ~size_t(63); k < i; k++)
    n += in.c.p[k] == '\n';
  return n;
}

void keep(token &t, const unsigned char *s, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned d = static_cast<unsigned>(s[i] - '0');
    t.digits += d <= 9;
    if (d <= 9 && t.val < 1ULL << 40)
      t.val = t.val * 10 + d;
  }
  if (t.n < sizeof t.p)
    memcpy(t.p + t.n, s, n < sizeof t.p - t.n ? n : sizeof t.p - t.n);
  t.n += n;
}

quote quoted(const token &t) {
  quote q;
  size_t k = 0;
  for (size_t i = 0; i < t.n && i < sizeof t.p; i++) {
    int c = t.p[i];
    bool asis = c >= ' ' && c <= '~' && c != '"' && c != '\\';
    k += snprintf(q.s + k, sizeof q.s - k, asis ? "%c" : "\\x%02x", c);
  }
  snprintf(q.s + k, sizeof q.s - k, "%s", t.n > sizeof t.p ? "..." : "");
  return q;
}
