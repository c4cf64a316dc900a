#!/usr/bin/env bash
# Runs the programs of a build for this x86-64 machine under qemu-user as
# processors that lack instruction sets, which make the programs pick
# narrower levels, and checks that each run writes, byte for byte, the output
# and diagnostic and exits with the status of the run on this machine.
#
#   bash testing/older_cpus.sh SOURCEDIR BUILDDIR
#
# The sets and levels come from the build's table program, BUILDDIR/leveltable
# (testing/leveltable.cpp), which also shows what each emulated processor
# runs. First, on this machine and on each processor below, the sets that it
# finds must be those that the compiler's own detection finds
# (__builtin_cpu_supports, for each set whose name GCC takes there): a wrong
# CPUID bit in lib/levels.def fails here where this machine happens to have
# that bit too. Then "max" less each set of the table in turn (qemu's name of
# each is in its row): a processor that lacks one set alone, as a hypervisor
# may show one, must not run a level that uses it; the table program shows
# that each such processor lacks that set; a set that "max" itself lacks
# (qemu 7.2 emulates no AVX-512) is named as untested.
# Then whole models: "max" without AVX-512 (the AVX2 level), Nehalem (SSE4.2,
# no AVX: the SSE4 level) and core2duo (no SSE4.1 or SSE4.2: the plain
# loops), so that no instruction of a wider level leaks into the code that a
# narrower one runs (an inline function, ours or the standard library's,
# compiled for a wider unit and kept by the linker for every level).
# qemu-x86_64 refuses an instruction that the processor it plays lacks, with
# SIGILL: Debian 12's (7.2) ends a program with status 132 on an AVX2
# instruction under -cpu Nehalem, on SSE4.2's crc32 under -cpu core2duo, and
# on an AVX-512 one under every model. The script checks that first, each
# time, with a probe of its own. The inputs: each program's example.in, and
# random cases from its generator, some with a fault in the middle
# (caseinputs, testing/programs.sh).
set -euo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
bin=$build/bin table=$build/leveltable
. "$src/testing/programs.sh"

if [ "$(uname -m)" != x86_64 ]; then
  echo "SKIPPED: older x86-64 processors: this machine is $(uname -m)"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "older processors: $*" >&2; exit 1; }
command -v qemu-x86_64 >/dev/null ||
  fail "qemu-x86_64 is not installed" \
    "(on Debian or Ubuntu: apt-get install qemu-user)"

# Each processor, and the instruction of the level above its own, which it
# must refuse: the probe runs instruction N for N arguments.
cpus="max,-avx512f:1 Nehalem:2 core2duo:3"
cat >"$tmp/probe.cpp" <<'PROBE'
int main(int argc, char **) {
  if (argc == 2)
    __asm__ volatile("vpaddd %%zmm0, %%zmm0, %%zmm0" ::: "xmm0");
  else if (argc == 3)
    __asm__ volatile("vpaddd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
  else if (argc == 4) {
    unsigned x = 0;
    __asm__ volatile("crc32l %1, %0" : "+r"(x) : "r"(x));
  }
  return 0;
}
PROBE
g++ -O1 -o "$tmp/probe" "$tmp/probe.cpp"
[ -x "$table" ] || fail "$table is not there; build the programs first"
# The compiler's own detection of each set of the table that it names.
{
  echo '#include <cstdio>'
  echo 'int main() {'
  for set in $("$table" | awk '$1 == "set" { print $2 }'); do
    if echo "int main() { return __builtin_cpu_supports(\"$set\"); }" |
      g++ -x c++ -c -o /dev/null - 2>/dev/null; then
      echo "  printf(\"%s %d\\n\", \"$set\", !!__builtin_cpu_supports(\"$set\"));"
    fi
  done
  echo '}'
} >"$tmp/gcc.cpp"
g++ -O1 -o "$tmp/gcc" "$tmp/gcc.cpp"
# Each set that the compiler names, as it finds it and as the table does,
# on the processor that "$@" runs the programs on.
agree() {
  "$@" "$tmp/gcc" | sort >"$tmp/gcc.sets"
  "$@" "$table" | awk '$1 == "set" { print $2, $4 }' | sort |
    join - "$tmp/gcc.sets" | awk '$2 != $3 { print $1 }' >"$tmp/differ"
  [ ! -s "$tmp/differ" ] || fail "${*:-this machine}: the table and the" \
    "compiler disagree on $(tr '\n' ' ' <"$tmp/differ")(lib/levels.def)"
}
agree
for c in $cpus; do
  cpu=${c%:*} args=$(seq ${c#*:})
  s=0
  qemu-x86_64 -cpu "$cpu" "$tmp/probe" 2>/dev/null || s=$?
  [ $s = 0 ] || fail "qemu-x86_64 -cpu $cpu runs no program: status $s"
  s=0
  { qemu-x86_64 -cpu "$cpu" "$tmp/probe" $args; } 2>/dev/null || s=$?
  [ $s = 132 ] || fail "qemu-x86_64 -cpu $cpu runs the instruction that it" \
    "lacks, with status $s: this test would prove nothing"
done

# Each set, by its target name and qemu's, from the table.
all=$("$table" | awk '$1 == "set" { print $2 ":" $3 }')
[ -n "$all" ] || fail "$table lists no set"
qemu-x86_64 -cpu max "$table" | awk '$1 == "set" && $4 { print $2 }' \
  >"$tmp/max.sets"
less="" untested=""
for row in $all; do
  set=${row%%:*} q=${row#*:}
  if ! grep -qx "$set" "$tmp/max.sets"; then
    untested="$untested $set"
    continue
  fi
  qemu-x86_64 -cpu "max,-$q" "$table" |
    awk '$1 == "set" && $4 { print $2 }' >"$tmp/has.sets"
  if grep -qx "$set" "$tmp/has.sets"; then
    fail "qemu-x86_64 -cpu max,-$q still shows $set: qemu's name in" \
      "lib/levels.def is not that set's"
  fi
  less="$less max,-$q"
done
[ -z "$untested" ] ||
  echo "older processors: untested:$untested: qemu-x86_64 -cpu max" \
    "($(qemu-x86_64 --version | head -n 1)) does not offer them, so that no" \
    "processor here lacks one of them alone"
cpus="${less# } ${cpus//:[0-9]/}"
for c in max $cpus; do
  agree qemu-x86_64 -cpu "$c"
done

start=$SECONDS runs=0
for p in $(programs "$src"); do
  [ -x "$bin/$p" ] || fail "$bin/$p is not there; build the programs first"
  caseinputs "$src" "$tmp" "$p" ||
    fail "$p/${p}_gen.cpp makes no random cases"
  for in in "$tmp/$p".*.in; do
    runto "$tmp/want" "$in" "$bin/$p"
    for c in $cpus; do
      cpu=${c%:*}
      runto "$tmp/has" "$in" qemu-x86_64 -cpu "$cpu" "$bin/$p"
      f=$(differs "$tmp/want" "$tmp/has")
      [ -z "$f" ] ||
        fail "$p on ${in##*/} (seed in its name; 0 is example.in):" \
          "its standard $f under -cpu $cpu differs from this machine's:" \
          "$(head -c 300 "$tmp/has.err")"
      runs=$((runs + 1))
    done
  done
done
echo "older processors: $runs runs of the programs under qemu-x86_64 -cpu" \
  "$cpus, each as on this machine, in $((SECONDS - start)) s"
