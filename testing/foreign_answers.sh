#!/usr/bin/env bash
# Runs the programs of a build for another processor under an emulator, at
# each level that they have (FILTERS_LEVEL), and checks that each run writes,
# byte for byte, the output and diagnostic and exits with the status of this
# machine's build on the same input.
#
#   bash testing/foreign_answers.sh SOURCEDIR BINDIR FOREIGN_BINDIR 'EMULATOR'
#
# The inputs: each program's example.in and random cases from its generator,
# some with a fault in the middle (caseinputs, testing/programs.sh).
set -euo pipefail
src=$(cd "$1" && pwd) bin=$(cd "$2" && pwd) far=$(cd "$3" && pwd)
emulator=$4
. "$src/testing/programs.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "foreign answers: $*" >&2; exit 1; }

start=$SECONDS runs=0
for p in $(programs "$src"); do
  [ -x "$bin/$p" ] && [ -e "$far/$p" ] ||
    fail "$bin/$p or $far/$p is not there; build the programs first"
  caseinputs "$src" "$tmp" "$p" ||
    fail "$p/${p}_gen.cpp makes no random cases"
  # Its levels, as it names them where FILTERS_LEVEL names none.
  levels=$({ FILTERS_LEVEL=? $emulator "$far/$p" </dev/null 2>&1 || true; } |
    sed -n 's/.*; the levels: //p')
  [ -n "$levels" ] || fail "$far/$p names no levels"
  for in in "$tmp/$p".*.in; do
    runto "$tmp/want" "$in" "$bin/$p"
    for l in $levels; do
      FILTERS_LEVEL=$l runto "$tmp/has" "$in" $emulator "$far/$p"
      f=$(differs "$tmp/want" "$tmp/has")
      [ -z "$f" ] ||
        fail "$p on ${in##*/} (seed in its name; 0 is example.in) at" \
          "level $l: its standard $f differs from this machine's:" \
          "$(head -c 300 "$tmp/has.err")"
      runs=$((runs + 1))
    done
  done
done
echo "foreign answers: $runs runs of $far's programs under $emulator at" \
  "each of their levels, each as on this machine, in $((SECONDS - start)) s"
