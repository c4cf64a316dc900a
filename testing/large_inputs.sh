#!/usr/bin/env bash
# Runs every GNU parallel recipe of the README's "Large inputs" section, as
# written but with small blocks, on a generated input of several blocks, and
# checks that it writes byte for byte what one process writes.
#
#   bash testing/large_inputs.sh README BINDIR
#
# Exits 77, which ctest counts as skipped, where parallel is not installed.
set -euo pipefail
readme=$1
export PATH="$2:$PATH" LC_ALL=C

if ! parallel --version 2>/dev/null | grep -q '^GNU parallel'; then
  echo "SKIPPED: GNU parallel is not installed" \
    "(on Debian or Ubuntu: apt-get install parallel)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Inputs from a fixed seed, each some tens of kilobytes: with 2 kB blocks,
# many blocks. They hold what a blind cut at the wrong place would spoil:
# empty lines, carriage returns, tabs, blanks at the ends of lines, lines of
# 1004 bytes, an unpaired last line without a line feed.
gen_commonseq() {
  awk 'BEGIN {
    srand(1); c = "abc \t\rx"
    for (i = 0; i < 1201; i++) {
      n = int(rand() * 40); s = ""
      if (i % 97 == 0) n = 1004
      for (k = 0; k < n; k++) s = s substr(c, 1 + int(rand() * 7), 1)
      printf "%s%s", s, i < 1200 ? "\n" : ""
    }
  }'
}

gen_nameratio() {
  awk 'BEGIN {
    srand(2); c = "abzAZm q-9.\r"
    for (i = 0; i < 2001; i++) {
      n = int(rand() * 25); s = ""
      if (i % 26 < 2) n = 0
      if (i % 29 == 0) { s = "12 -"; n = 0 }
      for (k = 0; k < n; k++) s = s substr(c, 1 + int(rand() * length(c)), 1)
      printf "%s%s", s, i < 2000 ? "\n" : ""
    }
  }'
}

gen_bitxor() {
  awk 'BEGIN {
    srand(3); split(" |\t|  | \t ", sep, "|")
    for (i = 0; i < 2000; i++) {
      if (i % 50 == 0) print ""
      x = int(rand() * 4294967296); y = int(rand() * 4294967296)
      if (i % 7 == 0) x = 4294967295
      if (i % 11 == 0) y = 0
      printf "%s%.0f%s%s%.0f%s\n", i % 5 ? "" : " ", x, sep[1 + i % 4],
        i % 3 ? "" : "00", y, i % 4 ? "" : "  "
    }
  }'
}

# Queries one a line, every rank from 1 to the count of fractions that the
# bound admits (the sum of Euler's totient up to the bound).
gen_fracrank() {
  awk 'BEGIN {
    srand(4)
    for (d = 1; d <= 1000; d++) phi[d] = d
    for (p = 2; p <= 1000; p++)
      if (phi[p] == p)
        for (d = p; d <= 1000; d += p) phi[d] -= phi[d] / p
    for (d = 1; d <= 1000; d++) count[d] = count[d - 1] + phi[d]
    for (i = 0; i < 1500; i++) {
      b = 1 + int(rand() * 1100); n = count[b > 1000 ? 1000 : b]
      r = i % 9 ? 1 + int(rand() * n) : n
      printf "%d %d\n", b, r
    }
  }'
}

recipes=$(awk '/^## /{on = $0 == "## Large inputs"} on && /^    parallel /' \
  "$readme")
if [ -z "$recipes" ]; then
  echo "FAIL: no recipe found under \"## Large inputs\" in $readme"
  exit 1
fi

fail=0
while read -r line; do
  read -ra words <<<"$line"
  opts=() prog=
  for w in "${words[@]:1}"; do
    if [ -n "$prog" ]; then break; fi
    case $w in
    fracrank | treekids | commonseq | nameratio | bitxor | dieroll) prog=$w ;;
    *) opts+=("$w") ;;
    esac
  done
  if [ -z "$prog" ] || ! declare -F "gen_$prog" >/dev/null; then
    echo "FAIL: no input to try this recipe on: $line"
    fail=1
    continue
  fi
  in=$tmp/$prog.in
  "gen_$prog" >"$in"

  set +e
  "$prog" <"$in" >"$tmp/one.out" 2>"$tmp/one.err"
  one=$?
  parallel "${opts[@]}" --block 2k --joblog "$tmp/jobs" "$prog" \
    <"$in" >"$tmp/par.out" 2>"$tmp/par.err"
  par=$?
  set -e
  blocks=$(($(wc -l <"$tmp/jobs") - 1))
  answers=$(wc -l <"$tmp/one.out")

  why=
  if [ $one != 0 ] || [ -s "$tmp/one.err" ]; then
    why="one process: status $one, $(head -c 300 "$tmp/one.err")"
  elif [ "$answers" -lt 500 ]; then
    why="one process gave only $answers answers"
  elif [ $par != 0 ] || [ -s "$tmp/par.err" ]; then
    why="parallel: status $par, $(head -c 300 "$tmp/par.err")"
  elif [ "$blocks" -lt 4 ]; then
    why="the input made only $blocks blocks"
  elif ! cmp "$tmp/one.out" "$tmp/par.out"; then
    why="the outputs differ"
    diff "$tmp/one.out" "$tmp/par.out" | head -n 10 || true
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $line: $why"
    fail=1
  else
    echo "ok: $line: $answers answers, the same from $blocks blocks"
  fi
done <<<"$recipes"
exit $fail
