// What the readers of tokens and of lines share: the chunk, reading on, the
// line of a token or line for a diagnostic, and fail().
#pragma once

#include "chunk.hpp"

LEVEL_BEGIN

// What the token and line readers share: the chunk, reading on, and the line
// of the marked byte (fixed when the chunk goes). A local of the loop beside
// its writer, both in registers; a call that may read on takes the writer.
class reader : once {
protected:
  chunk *const c = claimchunk();
  size_t at = 0;        // the next byte, or the token's first
  size_t mark = 0;      // the first byte of the token or line, while
  bool inside = false;  // it lies in chunk c;
  int64_t markline = 1; // else its line (1 before the first)

  // Reads on from byte 0 of the next chunk, classified for words or lines;
  // false at the end of the input.
  template <bool words> INLINED bool refill(out &w) {
    markline = line();
    inside = false;
    w.flush();
    classify<words>(c, readchunk());
    at = 0;
    return c->n > 0;
  }

public:
  INLINED int64_t line() const { return inside ? lineat(mark) : markline; }
};

// Writes w's answers and makes the diagnostic of case `item` on the line of
// the token or line r began last: fail(w, r, item).say(...).
INLINED failure fail(out &w, const reader &r, int64_t item) {
  w.flush();
  return {r.line(), item};
}

LEVEL_END
