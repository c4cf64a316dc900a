#!/usr/bin/env bash
# A program is its folder: in a scratch copy of the tree, a new program,
# twice, is written into an empty folder as doc/adding-a-program.md tells,
# then configured, built, tested (its own tests and the examples of its
# page), benched, fuzzed for a moment and packaged, with no other file of
# the tree changed.
#
#   bash testing/new_program.sh SOURCEDIR
#
# The scratch copy holds the files that git tracks in SOURCEDIR, as they are
# in its work tree. Each file of twice below follows the doc; where a step
# fails, fix the doc or the check as well as this script.
set -euo pipefail
src=$(cd "$1" && pwd) to=twice
tmp=$(mktemp -d) sums=$(mktemp)
trap 'rm -rf "$tmp" "$sums"' EXIT
fail() { echo "new program: $* (doc/adding-a-program.md)" >&2; exit 1; }
start=$SECONDS

(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$tmp")
(cd "$src" && git ls-files -z) | (cd "$tmp" && xargs -0 md5sum) >"$sums"
[ ! -e "$tmp/$to" ] || fail "$src has a folder $to already"
version=$(sed -n 's/^project([a-z]* VERSION \([0-9.]*\) .*/\1/p' "$tmp/CMakeLists.txt")
[ -n "$version" ] || fail "CMakeLists.txt names no version in project()"
mkdir "$tmp/$to"
cd "$tmp/$to"

# The program: its headers first, the loop between LEVEL_BEGIN and
# LEVEL_END, LEVEL_LOOP, and --help and main() under LEVEL == 0.
cat >twice.cpp <<'EOF'
// twice: each number of standard input, doubled.
#include "read.hpp"

LEVEL_BEGIN
namespace {

// The loop over the numbers, built for each vector level.
int loop() {
  tokens in;
  out w;
  for (int64_t item = 1; in.next(w); item++) {
    const bool zero = in.first() == '0'; // before num() takes the token
    unsigned v = in.num(w, 0u, 2147483647u, item, "number");
    if (zero && v != 0)
      fail(w, in, item).say("a number with a leading zero");
    w.outu(2 * v, '\n');
  }
  return w.finish();
}

} // namespace
LEVEL_END
LEVEL_LOOP(loop)

#if LEVEL == 0 // main is built once, with the plain level
const char help[] = R"(usage: twice < numbers
Reads numbers from 0 to 2147483647, without leading zeros, and prints each
doubled on a line. Anything else stops the program with status 1.
Example: echo '1 21' | twice   prints 2 and 42.
)";

int main(int argc, char **argv) {
  return runat(setup(argc, argv, "twice", "number", help));
}
#endif
EOF

# Its tests: tables, the arguments, I/O errors, a model, robustness, levels.
cat >twice_test.cpp <<'EOF'
#include <gtest/gtest.h>

#include <random>

#include "run.hpp"

namespace {

TEST(Twice, Numbers) {
  check(PROGRAM, {
                     {"1 21\n", "2\n42\n", "", 0},
                     {"", "", "", 0},
                     {"0\n\n2147483647", "0\n4294967294\n", "", 0},
                 });
}

TEST(Twice, RejectsBadInput) {
  // clang-format off
  check(PROGRAM, {
      {"1\nx\n", "2\n", "twice: line 2: number 2: expected a number from 0 to 2147483647, found \"x\"\n", 1},
      {"2147483648", "", "twice: line 1: number 1: \"2147483648\" is not a number from 0 to 2147483647\n", 1},
      {"3 07", "6\n", "twice: line 1: number 2: a number with a leading zero\n", 1},
  });
  // clang-format on
}

TEST(Twice, Arguments) { check_arguments(PROGRAM, "twice"); }

TEST(Twice, InputAndOutputErrors) {
  check_io_errors(PROGRAM, "twice", slurp(EXAMPLE));
}

// Random numbers against their sums with themselves, on every level.
TEST(Twice, MatchesSums) {
  std::mt19937 rng(1);
  std::string in, want;
  for (int i = 0; i < 5000; i++) {
    unsigned v = rng() >> 1;
    in += std::to_string(v) + (i % 7 ? " " : "\n");
    want += std::to_string(static_cast<unsigned long long>(v) + v) + "\n";
  }
  for (const variant &v : variants(PROGRAM)) {
    atlevel at(v);
    SCOPED_TRACE(v.label);
    Result r = run(v.path, in);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, want);
  }
}

TEST(Twice, SurvivesRandomAndMutatedInput) {
  check_robust(PROGRAM, "1 21\n0 7\n", "0123456789 \nx-");
}

} // namespace
EOF

# Its page: .TH with the suite's version, the NAME line, examples in .EX
# blocks of "$ " lines, and the SEE ALSO of every page.
cat >twice.1 <<'EOF'
.TH TWICE 1 2026-12-14 "case-filters @VERSION@"
.SH NAME
twice \- double each number
.SH SYNOPSIS
.B twice
<
.I numbers
.SH DESCRIPTION
.B twice
reads numbers from 0 to 2147483647 from standard input, separated by any
white space, and writes each one doubled on a line of its own.
.SH EXIT STATUS
0 at the end of the input; 1 for a token that is not such a number, after
every earlier answer; 2 for an argument.
.SH EXAMPLES
.EX
$ echo '1 21' | twice
2
42
$ printf '5\enx\en' | twice
10
twice: line 2: number 2: expected a number from 0 to 2147483647, found "x"
.EE
.SH SEE ALSO
The other programs of case-filters, each with a page of its own, are listed
in its README (README.md of the source and of the tarball, README.txt of the
Windows .zip) and in the description of its Debian package
.RB ( "dpkg \-s case\-filters" ).
EOF
sed -i "s/@VERSION@/$version/" twice.1

printf '1 21\n0 1000\n' >example.in

# Its generator: the bench's inputs as "INPUT CASES [UNIT COUNT]", an input
# by its name, and random cases.
cat >twice_gen.cpp <<'EOF'
// Inputs for twice (see testing/gen.hpp): random numbers, and for the bench
// 100,000 random numbers and none at all (start-up alone).
#include "gen.hpp"

namespace {

std::string number(gen &g, bool bad) {
  if (bad)
    return "12x" + g.gap();
  return std::to_string(g.pick(0, 2147483647)) + g.gap();
}

} // namespace

int main(int argc, char **argv) {
  if (randomcases(argc, argv, number, 3000))
    return 0;
  if (argc < 2) {
    printf("empty 0\n");
    printf("numbers 100000 number 100000\n");
  } else if (strcmp(argv[1], "numbers") == 0) {
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; i++)
      printf("%u\n", static_cast<unsigned>(rng() >> 1));
  }
  return 0;
}
EOF

cd "$tmp"
cmake -S . -B build -DCPACK_PACKAGE_CONTACT="New Program <ci@case-filters.example.org>" \
  >build.log 2>&1 || { cat build.log; fail "the scratch tree does not configure"; }
cmake --build build --parallel 2 >>build.log 2>&1 ||
  { tail -n 30 build.log; fail "the scratch tree does not build"; }
echo "new program: $to, written from an empty folder, built:" \
  "$(build/bin/$to <$to/example.in | tr '\n' ' ')"
ctest --test-dir build -R "^${to^}[.]" --output-on-failure --no-tests=error ||
  fail "$to's tests fail"
# 77: examples that this machine cannot run were skipped, each said why.
status=0
bash testing/examples.sh . build/bin >examples.log 2>&1 || status=$?
[ $status = 0 ] || [ $status = 77 ] ||
  { grep -v '^ok ' examples.log; fail "the examples of the pages fail"; }
grep -q "^$to/$to.1: examples 2, run 2" examples.log ||
  { grep "$to" examples.log; fail "the examples of $to.1 did not run"; }
bash bench/run --runs 1 $to >bench.log 2>&1 ||
  { cat bench.log; fail "bench/run does not time $to"; }
grep -q "^$to  *numbers  *work .* ns/number" bench.log ||
  { cat bench.log; fail "bench/run gives no time per number of $to"; }
bash fuzz/run 3 $to || fail "$to fails in the fuzzer"
(cd build && cpack >cpack.log 2>&1) || { cat build/cpack.log; fail "cpack fails"; }
tar -tzf build/case-filters-*-Linux.tar.gz >files
grep -q "/bin/$to\$" files && grep -q "/man1/$to.1\$" files ||
  fail "the tarball holds no $to or its manual page"
if ls build/case-filters_*.deb >/dev/null 2>&1; then
  dpkg-deb -c build/case-filters_*.deb >files
  grep -q "/usr/bin/$to\$" files || fail "the .deb holds no $to"
  dpkg-deb -f build/case-filters_*.deb Description | grep -q "$to (" ||
    fail "the .deb's description does not name $to"
fi
(cd "$tmp" && md5sum --quiet -c "$sums") ||
  fail "a file of the tree changed, where the new folder alone should"
echo "new program: $to written, configured, built, tested, benched, fuzzed" \
  "and packaged from its folder alone, in $((SECONDS - start)) s"
