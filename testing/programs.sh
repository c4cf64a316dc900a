# The suite's programs, from the one place that lists them: the folders. A
# program is a folder NAME of the source tree that holds NAME/NAME.cpp and
# NAME/NAME.1. Sourced by the scripts that run every program; prints their
# names, one a line, for the source tree at $1.
programs() {
  local d n
  for d in "$1"/*/; do
    n=$(basename "$d")
    if [ -f "$d/$n.cpp" ] && [ -f "$d/$n.1" ]; then echo "$n"; fi
  done
}

# The inputs on which a build is held to another: program $3's example.in and
# random cases from its generator, NAME/NAME_gen.cpp (testing/gen.hpp), from
# fixed seeds, 3 and 4 with a fault in the middle; written as DIR/NAME.N.in
# (0 the example, else the seed) for the source tree at $1 and folder DIR at
# $2. Returns 1 where the generator makes no cases.
caseinputs() {
  local seed fault
  cp "$1/$3/example.in" "$2/$3.0.in"
  g++ -O2 -std=c++17 -I"$1/testing" -o "$2/gen" "$1/$3/${3}_gen.cpp"
  for seed in 1 2 3 4; do
    fault=
    if [ $seed -gt 2 ]; then fault=fault; fi
    "$2/gen" --random $seed $fault >"$2/$3.$seed.in" || return 1
  done
}

# One run of the command "${@:3}" on input file $2: its standard output,
# standard error and exit status in $1.out, $1.err and $1.status.
runto() {
  local s=0
  "${@:3}" <"$2" >"$1.out" 2>"$1.err" || s=$?
  echo $s >"$1.status"
}

# The first of out, err and status in which runs $1 and $2 (of runto) differ,
# or nothing where they agree.
differs() {
  local f
  for f in out err status; do
    cmp -s "$1.$f" "$2.$f" || { echo $f && return; }
  done
}
