// Standard input as white-space separated tokens, and tokens as numbers.
#pragma once

#include "numbers.hpp"
#include "reader.hpp"

LEVEL_BEGIN

// Standard input as white-space separated tokens.
class tokens : public reader {
  size_t blk = 0;    // vector levels: the block of the starts in pend,
  uint64_t pend = 0; // those that next() has not handed out yet
  size_t from = 0;   // plain level: where next() goes on, in or after a token

  // Token starts in block k: not white space, after white space.
  INLINED uint64_t starts(size_t k) const {
    return ~c->ws[k + 1] & (c->ws[k + 1] << 1 | c->ws[k] >> 63);
  }

  // Makes next() look for tokens that begin at or after byte p.
  INLINED void seek(size_t p) {
    from = p;
    blk = p >> 6;
    bool masks = here != level::plain && blk < c->blocks;
    pend = masks ? starts(blk) & ~0ULL << (p & 63) : 0;
  }

  // The end of the token: its first white space, or c->n at the chunk's end.
  INLINED size_t end() {
    if constexpr (here == level::plain) {
      size_t p = at;
      while (!space(c->p[p]))
        p++;
      return from = p; // where next() may go on
    } else {
      size_t k = at >> 6;
      uint64_t m = c->ws[k + 1] & ~0ULL << (at & 63);
      while (!m)
        m = c->ws[++k + 1];
      return place(k, m);
    }
  }

  // The token as a number from lo to hi: got and *v, or why not. 1 to 16
  // digits within the chunk are read at once; any other token is taken whole
  // and read as strtonum(3) reads one: digits, after a sign where T has one.
  template <class T> INLINED numread num(out &w, T lo, T hi, T *v) {
    static_assert(sizeof(T) <= 4, "a token's value stops at 2^40");
    if (static_cast<long long>(hi) < 0 || lo > hi) // hi is compared unsigned
      misuse("num() takes bounds lo <= hi with hi >= 0");
    size_t e = end();
    unsigned long long x;
    // Digits are never below 0: where lo <= 0, only the compare with hi stays.
    if (e < c->n && e - at - 1 < 16 && digits(c->p + at, e - at, &x) &&
        (lo <= 0 || x >= static_cast<unsigned long long>(lo)) &&
        x <= static_cast<unsigned long long>(hi)) {
      *v = static_cast<T>(x);
      return numread::got;
    }
    const token &t = take(w); // its value stops beyond 2^40, outside any bound
    bool sign = static_cast<T>(-1) < 0 && (t.p[0] == '-' || t.p[0] == '+');
    if (t.digits == 0 || t.digits + sign != t.n)
      return numread::notnum;
    long long y = static_cast<long long>(t.val) * (t.p[0] == '-' ? -1 : 1);
    if (y < static_cast<long long>(lo) || y > static_cast<long long>(hi))
      return numread::range;
    *v = static_cast<T>(y);
    return numread::got;
  }

  // The first white space at or after byte p, or p + 57 or more where none
  // is in the 57 bytes from p: one load of the ws bits from p on.
  INLINED size_t endof(size_t p) const {
    uint64_t x;
    memcpy(&x, reinterpret_cast<const unsigned char *>(c->ws + 1) + p / 8, 8);
    return p + static_cast<size_t>(__builtin_ctzll(x >> (p & 7) | 1ULL << 56));
  }

public:
  // The next two tokens as numbers from lo (0 or more) to hi, where both are
  // of 1 to 16 digits and end in this chunk, as most pairs do, and `take` of
  // the two is true: true, the reader on the second. Otherwise false, and
  // nothing moved: next() and num() then take them one at a time, and tell
  // why. The two are read at once.
  template <class T, class F> INLINED bool two(T lo, T hi, T *a, T *b, F take) {
    static_assert(sizeof(T) <= 4, "a token's value stops at 2^40");
    if (static_cast<long long>(lo) < 0 || lo > hi)
      misuse("two() takes bounds 0 <= lo <= hi");
    size_t p1, e1, p2, e2;
    uint64_t m = pend;
    size_t k = blk;
    if constexpr (here == level::plain) {
      size_t p = from; // as next() goes on from there
      while (!space(c->p[p]))
        p++;
      while (p < c->n && space(c->p[p]))
        p++;
      for (p1 = e1 = p; !space(c->p[e1]);)
        e1++;
      for (p = e1; p < c->n && space(c->p[p]);)
        p++;
      for (p2 = e2 = p; !space(c->p[e2]);)
        e2++;
    } else {
      while (!m)
        if (++k < c->blocks)
          m = starts(k);
        else
          return false;
      p1 = place(k, m);
      m &= m - 1;
      while (!m)
        if (++k < c->blocks)
          m = starts(k);
        else
          return false;
      p2 = place(k, m);
      m &= m - 1;
      e1 = endof(p1);
      e2 = endof(p2);
    }
    unsigned long long x, y;
    size_t n1 = e1 - p1, n2 = e2 - p2; // 1 to 16 each, less 1 below 16
    const auto low = static_cast<unsigned long long>(lo);
    if (e2 >= c->n || ((n1 - 1) | (n2 - 1)) >= 16 ||
        !digits2(c->p + p1, n1, c->p + p2, n2,
                 static_cast<unsigned long long>(hi), &x, &y) ||
        (lo > 0 && (x < low || y < low)) ||
        !take(static_cast<T>(x), static_cast<T>(y)))
      return false;
    blk = k;
    pend = m;
    mark = at = p2;
    if constexpr (here == level::plain)
      from = p2;
    inside = true;
    *a = static_cast<T>(x);
    *b = static_cast<T>(y);
    return true;
  }

  template <class T> INLINED bool two(T lo, T hi, T *a, T *b) {
    return two(lo, hi, a, b, [](T, T) { return true; });
  }

  // Goes to the next token; false at the end of the input. The step is taking
  // the lowest bit of `pend`, which overlaps the work on the last one.
  INLINED bool next(out &w) {
    if constexpr (here == level::plain) {
      size_t p = from; // past the rest of the last token: the padding stops it
      while (!space(c->p[p]))
        p++;
      for (;;) {
        while (p < c->n && space(c->p[p]))
          p++;
        if (p < c->n)
          break;
        if (!refill<true>(w))
          return false;
        p = 0;
        if (!c->ws[0]) // the last chunk ended inside a token, which goes on
          while (!space(c->p[p]))
            p++;
      }
      mark = at = from = p;
      inside = true;
      return true;
    }
    while (!pend) {
      if (++blk < c->blocks)
        pend = starts(blk);
      else if (refill<true>(w))
        seek(0);
      else
        return false;
    }
    mark = at = place(blk, pend);
    inside = true;
    pend &= pend - 1;
    return true;
  }

  INLINED unsigned char first() const { return c->p[at]; }

  // Goes to each of the next k tokens, as next() would, while f of its first
  // byte is true: the count that f took. Fewer than k where f refused one,
  // the reader then on it, or where the input ended (*ended set). The place
  // is kept in locals and handed back once, where a call of next() a token
  // kept the reader in memory.
  template <class F> INLINED int firsts(out &w, int k, bool *ended, F f) {
    *ended = false;
    if constexpr (here == level::plain) {
      int i = 0;
      for (; i < k; i++) {
        if (!next(w)) {
          *ended = true;
          break;
        }
        if (!f(first()))
          break;
      }
      return i;
    } else {
      size_t b = blk;
      const unsigned char *last = c->p; // the last token met
      uint64_t m = pend;
      auto on = [&](bool met) { // on the last token met
        blk = b;
        pend = m;
        if (met) {
          mark = at = static_cast<size_t>(last - c->p);
          inside = true;
        }
      };
      for (int left = k;;) {
        // No call in this loop, which keeps its values in registers.
        const int before = left;
        const unsigned char *q = c->p + b * 64;
        for (; left > 0; left--) {
          // Two tokens of this block at a time, while it holds two.
          for (; left >= 2 && (m & (m - 1)); left -= 2) {
            last = q + __builtin_ctzll(m);
            m &= m - 1;
            if (!f(*last)) {
              on(true);
              return k - left;
            }
            last = q + __builtin_ctzll(m);
            m &= m - 1;
            if (!f(*last)) {
              on(true);
              return k - left + 1;
            }
          }
          if (left == 0)
            break;
          while (!m && ++b < c->blocks) {
            m = starts(b);
            q += 64;
          }
          if (!m)
            break;
          last = q + __builtin_ctzll(m);
          m &= m - 1;
          if (!f(*last)) {
            on(true);
            return k - left;
          }
        }
        on(left < before);
        if (left <= 0)
          return k;
        if (!refill<true>(w)) {
          *ended = true;
          return k - left;
        }
        seek(0);
        b = blk;
        m = pend;
      }
    }
  }

  // Reads the whole token, across chunks, into the chunk's `kept` and hands
  // it out; once taken (`at` past it), the same token again without reading.
  INLINED const token &take(out &w) {
    token &t = c->kept;
    if (space(c->p[at]))
      return t;
    t.n = t.digits = t.val = 0;
    for (;;) {
      size_t e = end();
      keep(t, c->p + at, e - at);
      at = e;
      if (e < c->n || !refill<true>(w))
        break;
    }
    seek(at);
    return t;
  }

  // The token as a number from lo to hi, the `what` of case `item`, or a stop.
  template <class T>
  INLINED T num(out &w, T lo, T hi, int64_t item, const char *what) {
    T v;
    numread r = num(w, lo, hi, &v);
    if (r == numread::got)
      return v;
    const quote q = quoted(take(w));
    const long long l = lo, h = hi;
    if (r == numread::notnum)
      fail(w, *this, item)
          .say("expected a %s from %lld to %lld, found \"%s\"", what, l, h,
               q.s);
    fail(w, *this, item)
        .say("\"%s\" is not a %s from %lld to %lld", q.s, what, l, h);
  }

  // The next token as an int, the `field` of case `item`, or a stop; false at
  // the end of the input.
  INLINED bool nextint(out &w, int64_t item, int *v, const char *field) {
    if (!next(w))
      return false;
    numread r = num(w, INT_MIN, INT_MAX, v);
    if (r == numread::got)
      return true;
    const quote q = quoted(take(w));
    if (r == numread::notnum)
      fail(w, *this, item)
          .say("expected an integer as the %s, found \"%s\"", field, q.s);
    fail(w, *this, item)
        .say("the %s \"%s\" is not a number from %d to %d", field, q.s, INT_MIN,
             INT_MAX);
  }
};

LEVEL_END
