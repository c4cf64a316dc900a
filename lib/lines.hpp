// Standard input as lines, handed out in pieces of at most a chunk.
#pragma once

#include "reader.hpp"

LEVEL_BEGIN

enum class ending { linefeed, zerobyte, cut, ended }; // a piece's end

// A piece of a line: n bytes at p (`readable` loadable past them), up to a
// line feed or zero byte (passed), the chunk's end, or the input's.
struct piece {
  const unsigned char *p;
  size_t n;
  ending end;
};

// Standard input as lines: open() begins one, next() hands out its pieces up
// to a line feed or zero byte, and skip() passes the rest after a zero byte.
// On Windows a line that ends in CR LF ends before the CR, as the C
// runtime's text mode reads it; elsewhere the CR is a byte of the line.
class lines : public reader {
  size_t lblk = 0;    // vector levels: the block of the line ends in lpend,
  uint64_t lpend = 0; // the line feeds and zero bytes at or after `at`
#ifdef _WIN32
  bool cr = false; // a CR that ended the chunk, held until the next byte
  static constexpr unsigned char crbyte[1 + readable] = {'\r'}; // a piece
#endif

  // Whether the input has ended, reading on at the end of the chunk.
  INLINED bool ended(out &w) {
    if (at < c->n)
      return false;
    bool end = !refill<false>(w);
    lblk = 0;
    lpend = c->nl[1] | c->nul[1]; // vector levels
    return end;
  }

  // The first line feed or zero byte at or after `at`, or c->n: on a vector
  // level one bit scan, as `at` only moves past the end found last.
  INLINED size_t lineend() {
    if constexpr (here == level::plain) {
      const unsigned char *s = c->p + at;
      auto l = static_cast<const unsigned char *>(memchr(s, '\n', c->n - at));
      size_t e = l ? static_cast<size_t>(l - c->p) : c->n;
      auto z = static_cast<const unsigned char *>(memchr(s, 0, e - at));
      return z ? static_cast<size_t>(z - c->p) : e;
    } else {
      while (!lpend) {
        if (lblk >= c->blocks) // the end word has been handed out
          return c->n;
        lblk++;
        lpend = c->nl[lblk + 1] | c->nul[lblk + 1];
      }
      size_t p = place(lblk, lpend);
      lpend &= lpend - 1;
      return p < c->n ? p : c->n;
    }
  }

public:
  // Begins a line; false when no byte is left.
  INLINED bool open(out &w) {
    if (ended(w))
      return false;
    mark = at;
    inside = true;
    return true;
  }

  INLINED piece next(out &w) {
#ifdef _WIN32
    if (cr) { // a byte of the line, unless a line feed follows
      cr = false;
      if (ended(w) || c->p[at] != '\n')
        return {crbyte, 1, ending::cut};
    }
#endif
    if (ended(w))
      return {c->p, 0, ending::ended};
    size_t e = lineend();
    piece s{c->p + at, e - at, ending::cut};
    if (e < c->n)
      s.end = c->p[e] == '\n' ? ending::linefeed : ending::zerobyte;
    at = e + (e < c->n); // past the line feed or zero byte
#ifdef _WIN32
    if (s.n > 0 && s.p[s.n - 1] == '\r' && s.end != ending::zerobyte) {
      s.n--;
      cr = s.end == ending::cut; // else the line ends here, before the CR
    }
#endif
    return s;
  }

  // Passes the rest of the line, up to its line feed or the input's end.
  INLINED void skip(out &w) {
    for (ending e = next(w).end; e == ending::cut || e == ending::zerobyte;)
      e = next(w).end;
  }
};

LEVEL_END
