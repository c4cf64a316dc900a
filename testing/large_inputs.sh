#!/usr/bin/env bash
# Runs every recipe for more cores in the README's table under "## More
# cores" (each row whose recipe calls parallel or xargs) and checks what the
# table says of it:
#
# - on valid input of many blocks it writes byte for byte what one process
#   writes, and exits with 0;
# - on a full disk it fails, or, where the table says that the disk must
#   have room, it fails with its output piped into cat;
# - on input with a fault in the middle it exits with the status in the
#   table's column "status on a fault", says on standard error what failed,
#   writes nothing but the beginning of what one process writes, and leaves
#   no temporary file behind.
#
# A recipe runs with bash in a folder of its own, where the file that it
# reads holds the input. The recipe with -S runs through an sshd that the
# test starts on 127.0.0.1, with a host key, a client key and a port of its
# own, and stops at the end; where sshd is not installed, it is skipped.
#
#   bash testing/large_inputs.sh README BINDIR
#
# Exits 77, which ctest counts as skipped, where parallel is not installed.
set -euo pipefail
readme=$1
bindir=$(cd "$2" && pwd)
. "$(dirname "$0")/programs.sh"
. "$(dirname "$0")/recipes.sh" # files()
names=$(programs "$(dirname "$readme")" | paste -s -d '|')
export PATH="$bindir:$PATH" LC_ALL=C

if ! parallel --version 2>/dev/null | grep -q '^GNU parallel'; then
  echo "SKIPPED: GNU parallel is not installed" \
    "(on Debian or Ubuntu: apt-get install parallel)"
  exit 77
fi
tmp=$(mktemp -d)
sshd_pid=
stop() {
  if [ -n "$sshd_pid" ]; then
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap stop EXIT
trap 'exit 1' HUP INT TERM

# Each program runs here under a limit on the memory that it may map, through
# a script of the same name first in PATH, also where a recipe runs it over
# ssh. Where the limit keeps a program from starting at all (a build with
# AddressSanitizer, which maps terabytes; an emulator), the test has no fault
# to make: the faults are left out, and the programs run without the limit.
limit=32768
faults=1
if ! (ulimit -v $limit && "$bindir/commonseq" </dev/null) 2>/dev/null; then
  echo "SKIPPED: the faults: a limit of $limit kB on its memory keeps" \
    "commonseq from starting here"
  faults=0
  limit=unlimited
fi
mkdir "$tmp/limited"
for p in "$bindir"/*; do
  printf '#!/bin/sh\nulimit -v %s && exec "%s" "$@"\n' "$limit" "$p" \
    >"$tmp/limited/${p##*/}"
  chmod +x "$tmp/limited/${p##*/}"
done
export PATH="$tmp/limited:$PATH"
# parallel keeps state in ~/.parallel: a home of the test's own keeps the
# user's out of it. The recipes' temporary files go to a folder of the
# test's own, which must be empty after each run.
export HOME=$tmp/home TMPDIR=$tmp/tmpdir
mkdir "$HOME" "$TMPDIR"

# Input from a fixed seed, 9001 lines and some 500 kB: many pieces of 2000
# lines, many blocks of 20 kB. It holds what a blind cut at the wrong place
# would spoil: empty lines, carriage returns, tabs, blanks at the ends of
# lines, lines of 1004 bytes, an unpaired last line without a line feed.
gen_commonseq() {
  awk 'BEGIN {
    srand(1); c = "abc \t\rx"
    for (i = 0; i < 9001; i++) {
      n = int(rand() * 40); s = ""
      if (i % 97 == 0) n = 1004
      for (k = 0; k < n; k++) s = s substr(c, 1 + int(rand() * 7), 1)
      printf "%s%s", s, i < 9000 ? "\n" : ""
    }
  }'
}

# The line that replaces the middle line of an input of program $1 to make
# it faulty. commonseq takes lines of any length that memory holds, so no
# content of a line is a fault: in this test it runs under a limit of 32 MiB
# on the memory it may map (see below), and the fault is a line of 16 MiB,
# which needs a buffer of 32 MiB.
bad_line() {
  case $1 in
  commonseq) head -c 16777216 /dev/zero | tr '\0' x ;;
  esac
}

# Runs $cmd with bash in $dir, whose file $from holds input $1: its standard
# error and status in $tmp/err and $status, its output in $dir/$to.
run_recipe() {
  rm -rf "$dir" && mkdir "$dir"
  cp "$1" "$dir/$from"
  set +e
  (cd "$dir" && bash -c "$cmd") 2>"$tmp/err"
  status=$?
  set -e
}

# One process on $1: its output, standard error and status in
# $tmp/one.out, $tmp/one.err and $one.
run_one() {
  set +e
  "$prog" <"$1" >"$tmp/one.out" 2>"$tmp/one.err"
  one=$?
  set -e
}

# The number of jobs that the last run of $cmd started, from parallel's
# joblog; with xargs, the pieces that split makes of 9001 lines.
jobs_run() {
  if [[ $cmd == *"parallel "* ]]; then
    echo $(($(wc -l <"$tmp/jobs") - 1))
  else
    echo 5
  fi
}

# One recipe: $1 as the README gives it, $2 its status on a fault, $3 when
# to trust its output. Sets fail=1 on a failure.
try() {
  local line=$1 want=$2 trust=$3 prog cmd from to in why n
  prog=$(grep -o -w -E "$names" <<<"$line" | head -n 1)
  if ! declare -F "gen_$prog" >/dev/null || ! read -r from to _ < <(files "$prog"); then
    echo "FAIL: no input to try this recipe on: $line"
    fail=1
    return
  fi
  dir=$tmp/run
  in=$tmp/$prog.in
  "gen_$prog" >"$in"
  # Every run keeps a joblog; with --pipe, blocks of 20 kB make many.
  cmd=${line/parallel /parallel --joblog $tmp/jobs }
  if [[ " $cmd " == *" --pipe "* ]]; then
    cmd=${cmd/parallel /parallel --block 20k }
  fi
  if [ -n "$remote" ]; then cmd=${cmd/ -S $hosts_shown / -S $hosts }; fi

  # Valid input: the output of one process.
  run_one "$in"
  run_recipe "$in"
  why=
  if [ $one != 0 ] || [ -s "$tmp/one.err" ]; then
    why="one process: status $one, $(head -c 300 "$tmp/one.err")"
  elif [ "$(wc -l <"$tmp/one.out")" -lt 2000 ]; then
    why="one process gave only $(wc -l <"$tmp/one.out") answers"
  elif [ $status != 0 ] || [ -s "$tmp/err" ]; then
    why="status $status, $(head -c 300 "$tmp/err")"
  elif [ "$(jobs_run)" -lt 4 ]; then
    why="the input made only $(jobs_run) jobs"
  elif ! cmp "$tmp/one.out" "$dir/$to"; then
    why="the outputs differ"
    diff "$tmp/one.out" "$dir/$to" | head -n 10 || true
  elif [ -n "$remote" ] && ! cut -f 2 "$tmp/jobs" | grep -qx "$remote"; then
    why="no block went to $remote"
  elif [ -n "$(ls -A "$TMPDIR")" ]; then
    why="it leaves $(ls -A "$TMPDIR" | head -n 3) in TMPDIR"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $line: $why"
    fail=1
    return
  fi
  echo "ok: $line: $(wc -l <"$tmp/one.out") answers, the same from" \
    "$(jobs_run) jobs"

  # A full disk: the recipe fails, or where the table asks for room on the
  # disk, it fails once its output goes through cat.
  if [ -w /dev/full ]; then
    rm -rf "$dir" && mkdir "$dir" && cp "$in" "$dir/$from"
    ln -s /dev/full "$dir/$to.full"
    set +e
    (cd "$dir" && bash -c "${cmd/> $to/> $to.full}") 2>/dev/null
    status=$?
    (cd "$dir" && bash -c "set -o pipefail; ${cmd/> $to/| cat > $to.full}") \
      2>/dev/null
    piped=$?
    set -e
    rm -rf "${TMPDIR:?}"/*
    if [ $status = 0 ] && [[ $trust != *disk* ]]; then
      echo "FAIL: $line, to a full disk: status 0"
      fail=1
    elif [ $piped = 0 ]; then
      echo "FAIL: $line, through cat to a full disk: status 0"
      fail=1
    else
      echo "ok: $line, to a full disk: status $status, through cat $piped"
    fi
  fi

  # A fault in the middle line, with the recipe's own pieces or blocks: the
  # input as it is makes five pieces of 2000 lines; with --pipe it is
  # repeated until it holds four and a half blocks of 1 MB, as the status
  # then depends on whether the program stops before it has read its whole
  # block, so the blocks must be larger than what it reads at once.
  if [[ " $line " == *" --pipe "* ]]; then
    : >"$tmp/big.in"
    while [ "$(stat -c %s "$tmp/big.in")" -lt $((1024 * 1024 * 9 / 2)) ]; do
      cat "$in" >>"$tmp/big.in"
      echo >>"$tmp/big.in" # each copy begins on a line of its own
    done
    mv "$tmp/big.in" "$in"
  fi
  [ $faults = 1 ] || return 0
  n=$(($(wc -l <"$in") / 2))
  {
    head -n $((n - 1)) "$in"
    bad_line "$prog"
    echo
    tail -n +$((n + 1)) "$in"
  } >"$tmp/bad.in"
  mv "$tmp/bad.in" "$in"
  cmd=${cmd/--block 20k /}
  run_one "$in"
  run_recipe "$in"
  [ -e "$dir/$to" ] || : >"$dir/$to"
  n=$(stat -c %s "$tmp/one.out")
  if [ "$(stat -c %s "$dir/$to")" -lt "$n" ]; then n=$(stat -c %s "$dir/$to"); fi
  why=
  if [ $one != 1 ] || [ "$(wc -l <"$tmp/one.err")" != 1 ]; then
    why="one process: status $one, $(head -c 300 "$tmp/one.err")"
  elif [[ " ${want// or / } " != *" $status "* ]]; then
    why="status $status, not $want"
  elif [[ $cmd == *"parallel "* ]] &&
    ! grep -q "^parallel: This job failed:" "$tmp/err"; then
    why="parallel does not say that a job failed: $(head -c 300 "$tmp/err")"
  elif [[ $cmd == *"xargs "* ]] && ! grep -q "^$prog: " "$tmp/err"; then
    why="the program's diagnostic is missing: $(head -c 300 "$tmp/err")"
  elif ! cmp -n "$n" "$tmp/one.out" "$dir/$to"; then
    why="the output does not begin as that of one process"
  elif [ -n "$(ls -A "$TMPDIR")" ]; then
    why="it leaves $(ls -A "$TMPDIR" | head -n 3) in TMPDIR"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $line, a fault on line $(($(wc -l <"$in") / 2)):" \
      "$why"
    fail=1
  else
    echo "ok: $line, a fault on line $(($(wc -l <"$in") / 2)) of" \
      "$(wc -l <"$in") lines: status $status, $(jobs_run) jobs," \
      "$(wc -l <"$dir/$to") answers where one process gives" \
      "$(wc -l <"$tmp/one.out")"
  fi
}

# Starts sshd on 127.0.0.1 with keys and a port of its own, and writes an
# ssh configuration in which the host "$remote" logs in there. The sessions'
# PATH holds BINDIR, as an installed program's would; their HOME is the
# test's, so that the shell that runs each reads none of the user's files
# (a user's ~/.bashrc that rehashes pyenv's shims, say, races with itself
# when parallel logs in twice at once). Returns 1 with a word
# on standard output where it cannot.
start_sshd() {
  local sshd d=$tmp/ssh port
  sshd=$(command -v sshd || echo /usr/sbin/sshd)
  if ! [ -x "$sshd" ] || ! command -v ssh >/dev/null ||
    ! command -v ssh-keygen >/dev/null; then
    echo "SKIPPED: the recipe with -S: sshd, ssh or ssh-keygen is not" \
      "installed (on Debian or Ubuntu: apt-get install openssh-server" \
      "openssh-client)"
    return 1
  fi
  mkdir -m 700 "$d"
  ssh-keygen -q -t ed25519 -N '' -C filters-test-host -f "$d/host_key"
  ssh-keygen -q -t ed25519 -N '' -C filters-test-client -f "$d/id"
  cp "$d/id.pub" "$d/authorized_keys"
  # sshd run by root wants its privilege separation folder, which the
  # system's ssh service makes at its start, and a container without one
  # lacks. It stays: another sshd may be using it by the end.
  if [ "$(id -u)" = 0 ] && ! [ -d /run/sshd ]; then mkdir -m 755 /run/sshd; fi
  for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    # StrictModes would refuse keys under /tmp, which anyone may write to.
    cat >"$d/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $d/host_key
PidFile none
AuthorizedKeysFile $d/authorized_keys
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers $(id -un)
StrictModes no
UsePAM no
PrintMotd no
SetEnv PATH=$tmp/limited:$bindir:/usr/local/bin:/usr/bin:/bin HOME=$HOME
EOF
    "$sshd" -D -e -f "$d/sshd_config" 2>"$d/sshd.log" &
    sshd_pid=$!
    for _ in $(seq 50); do
      if grep -q 'Server listening' "$d/sshd.log" ||
        ! kill -0 $sshd_pid 2>/dev/null; then break; fi
      sleep 0.1
    done
    if grep -q 'Server listening' "$d/sshd.log"; then break; fi
    kill $sshd_pid 2>/dev/null || true
    wait $sshd_pid 2>/dev/null || true
    sshd_pid=
    # Another port where this one is taken; anything else is a failure.
    grep -q 'Address already in use' "$d/sshd.log" || break
  done
  if [ -z "$sshd_pid" ]; then
    echo "FAIL: sshd did not start: $(tail -n 3 "$d/sshd.log")"
    fail=1
    return 1
  fi
  echo "[127.0.0.1]:$port $(cat "$d/host_key.pub")" >"$d/known_hosts"
  cat >"$d/ssh_config" <<EOF
Host $remote
  HostName 127.0.0.1
  Port $port
  User $(id -un)
  IdentityFile $d/id
  IdentitiesOnly yes
  UserKnownHostsFile $d/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
EOF
  export PARALLEL_SSH="ssh -F $d/ssh_config"
  if ! $PARALLEL_SSH "$remote" true 2>"$d/ssh.err"; then
    echo "FAIL: ssh to the test's sshd: $(head -c 300 "$d/ssh.err")" \
      "$(tail -n 3 "$d/sshd.log")"
    fail=1
    return 1
  fi
}

# The table's rows whose recipe calls parallel or xargs: recipe, status on a
# fault,
# when to trust the output, split by tabs.
recipes=$(awk -F' *[|] *' '/^## / { on = $0 == "## More cores" }
  on && $3 ~ /^`.*(parallel|xargs) .*`$/ {
    gsub(/^`|`$/, "", $3); print $3 "\t" $4 "\t" $5
  }' "$readme")
if [ -z "$recipes" ]; then
  echo "FAIL: no recipe found under \"## More cores\" in $readme"
  exit 1
fi

fail=0
remote='' ssh=
while IFS=$'\t' read -r line want trust; do
  if [[ " $line " == *" -S "* ]]; then
    ssh=$line$'\t'$want$'\t'$trust
    continue
  fi
  try "$line" "$want" "$trust"
done <<<"$recipes"

# The recipe with -S, its machines replaced by this one (":", where the
# README names it) and the test's sshd.
if [ -z "$ssh" ]; then
  echo "FAIL: no recipe with -S found under \"## More cores\" in $readme"
  fail=1
elif remote=filters-test-sshd && start_sshd; then
  IFS=$'\t' read -r line want trust <<<"$ssh"
  hosts_shown=$(sed 's/.* -S \([^ ]*\) .*/\1/' <<<"$line")
  hosts=$remote
  if [[ ",$hosts_shown," == *,:,* ]]; then hosts=":,$remote"; fi
  try "$line" "$want" "$trust"
fi
exit $fail
