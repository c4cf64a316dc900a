#!/usr/bin/env bash
# Runs every example of the README, of the Markdown files in doc/ and of the
# manual pages as a user would and checks that it writes what the example
# shows, byte for byte.
#
#   bash testing/examples.sh SOURCEDIR BINDIR
#
# testing/examples.awk says what an example is. Each command runs with sh in
# a scratch folder that looks like the top of the source tree, except that
# build/bin there, and the first entry of PATH, hold only the programs of
# BINDIR (testing/programs.sh names them); or, after an example of the same
# file that changed the folder (cd "$(mktemp -d)"), in that one, as in the
# user's shell; mktemp makes it in the scratch. Every command runs twice: once with standard output and standard
# error joined, as a terminal shows them, which must be the lines shown, in
# their order; once with them apart, where standard error must be the shown
# diagnostics. Both must exit as the example implies. An example that shows
# no output, or whose command line ends in a comment that says its output
# "depends on the machine", is run for its exit status alone. An example that
# needs a command this machine lacks, or for programs built for Windows one
# that reads a directory or whose command line ends in a comment that says
# "not on Windows", is skipped, with its reason, and the whole run then
# exits 77, which ctest counts as skipped, unless another failed.
set -u
src=$1 bin=$(cd "$2" && pwd) || exit 1
. "$src/testing/programs.sh"
programs=$(echo $(programs "$src"))
export LC_ALL=C

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
for p in $programs; do
  if [ ! -x "$bin/$p" ]; then
    echo "FAIL: $bin/$p is not there; build the programs first"
    exit 1
  fi
  ln -s "$bin/$p" "$tmp/bin/$p"
done
diag="^(${programs// /|}): "

# A fresh copy of the top of the source tree, made of links.
scratch() {
  rm -rf "$tmp/top"
  mkdir -p "$tmp/top/build"
  find "$src" -mindepth 1 -maxdepth 1 ! -name build -exec ln -s {} "$tmp/top/" \;
  ln -s "$tmp/bin" "$tmp/top/build/bin"
}

run() {
  (cd "$cwd" && PATH="$tmp/bin:$PATH" TMPDIR="$tmp" timeout 60 sh -c \
    "$cmd"$'\n''s=$?; pwd >&3; exit $s' </dev/null 3>"$tmp/cwd")
}

# A text as it is, one line after "| " each.
show() {
  if [ ! -s "$1" ]; then
    echo "    (nothing)"
    return
  fi
  awk '{ gsub(/\r/, "\\r"); print "    | " $0 }' "$1"
  [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ] ||
    echo "    (no line feed after the last line)"
}

# The example's text against what the command wrote, and where they differ.
differ() {
  echo "  $1:"
  show "$2"
  echo "  $3:"
  show "$4"
  cp "$2" "$tmp/shown" && cp "$4" "$tmp/written"
  echo "  $(cd "$tmp" && cmp shown written 2>&1)"
}

fail=0 skips=0
docs=$(cd "$src" && ls doc/*.md 2>/dev/null) || true
for f in README.md $docs $(for p in $programs; do echo "$p/$p.1"; done); do
  kind=md
  [ "${f%.1}" = "$f" ] || kind=roff
  rm -rf "$tmp/ex" && mkdir "$tmp/ex"
  if ! awk -v kind=$kind -v name="$f" -v dir="$tmp/ex" -v diag="$diag" \
    -f "$src/testing/examples.awk" "$src/$f" 2>&1; then
    echo "FAIL: $f: cannot read its examples"
    fail=1
    continue
  fi
  scratch
  cwd=$tmp/top
  n=0 ran=0 skipped=0
  for e in "$tmp/ex"/*.cmd; do
    [ -e "$e" ] || break
    e=${e%.cmd}
    n=$((n + 1))
    where=$(cat "$e.where") cmd=$(cat "$e.cmd") want=$(cat "$e.status")
    # Programs built for Windows (WINDOWS_PROGRAMS, run under Wine): standard
    # input cannot be a directory there.
    if [ -n "${WINDOWS_PROGRAMS-}" ] && [[ $cmd =~ \<\ /(\ |$) ]]; then
      echo "SKIP $where: reads a directory, which Windows cannot give a" \
        "program as standard input: $cmd"
      skipped=$((skipped + 1))
      continue
    fi
    if [ -n "${WINDOWS_PROGRAMS-}" ] &&
      [[ $cmd =~ [[:space:]]#[^\'\"]*not\ on\ Windows[^\'\"]*$ ]]; then
      echo "SKIP $where: its comment says not on Windows: $cmd"
      skipped=$((skipped + 1))
      continue
    fi
    run >"$tmp/both" 2>&1
    s1=$?
    run >"$tmp/out" 2>"$tmp/err"
    s2=$?
    [ ! -s "$tmp/cwd" ] || cwd=$(cat "$tmp/cwd")
    tool=$(sed -n 's/^sh: [0-9]*: \([^ /]*\): not found$/\1/p' "$tmp/err")
    # One of the programs is never missing: that is a fault of the test.
    if [ -n "$tool" ] && [[ " $programs " == *" $tool "* ]]; then
      echo "FAIL $where: $tool was not found: $cmd"
      fail=1
      continue
    fi
    if [ -n "$tool" ] && ! grep -q ": not found$" "$e.want"; then
      echo "SKIP $where: needs $tool, which this machine lacks: $cmd"
      skipped=$((skipped + 1))
      continue
    fi
    ran=$((ran + 1))

    what=
    if [ $s1 = 124 ] || [ $s2 = 124 ]; then
      what="  it did not end within 60 seconds"
    elif [ -e "$e.inexact" ]; then
      note="exit status only: its output depends on the machine"
    elif [ ! -s "$e.want" ]; then
      note="exit status only: it shows no output"
    elif ! cmp -s "$e.want" "$tmp/both"; then
      what=$(differ "the example shows" "$e.want" \
        "the command wrote (standard output and error as they came)" \
        "$tmp/both")
    elif ! cmp -s "$e.err" "$tmp/err"; then
      what=$(differ "of that, the diagnostics, on standard error" "$e.err" \
        "the command wrote on standard error" "$tmp/err")
    else
      note="output and exit status as shown"
    fi
    if [ -z "$what" ] && { [ $s1 != "$want" ] || [ $s2 != "$want" ]; }; then
      case $want in
      0) why="it shows no diagnostic" ;;
      1) why="it shows a diagnostic" ;;
      *) why="it shows that the program takes no arguments" ;;
      esac
      what="  exit status $s2 ($s1 with standard error joined to standard"
      what+=" output), where the example implies $want: $why"
      what+=$'\n'"  the command wrote (standard output and error as they came):"
      what+=$'\n'$(show "$tmp/both")
    fi
    if [ -n "$what" ]; then
      echo "FAIL $where: $cmd"
      echo "$what"
      fail=1
    else
      echo "ok   $where: $note"
    fi
  done
  echo "$f: examples $n, run $ran, skipped $skipped"
  skips=$((skips + skipped))
  # A file in doc/ may have no example; the README and each page have some.
  if [ $n = 0 ] && [ "${f#doc/}" = "$f" ]; then
    echo "FAIL: $f: no example found (a line that begins with \"\$ \" in a" \
      "code block; see doc/adding-a-program.md)"
    fail=1
  fi
done
if [ $fail = 0 ] && [ $skips -gt 0 ]; then
  echo "SKIPPED: examples that this machine cannot run, as said above: $skips"
  exit 77
fi
exit $fail
