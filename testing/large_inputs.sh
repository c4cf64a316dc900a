#!/usr/bin/env bash
# Runs every GNU parallel recipe of the README's "Large inputs" section on
# generated inputs of many blocks, and checks what the README says of it:
#
# - on valid input, cut into blocks of 2 kB, it writes byte for byte what
#   one process writes;
# - written to a full disk, it may exit with 0, but piped into cat the pipe
#   fails;
# - as written, on an input of several of its blocks with a fault in the
#   middle one, it exits with the status that the README names (1 with
#   --pipe-part; 1 or 141 with --pipe), says that a block failed, and its
#   output begins as that of one process does.
#
# The recipe with -S runs through an sshd that the test starts on 127.0.0.1,
# with a host key, a client key and a port of its own, and stops at the end;
# where sshd is not installed, that recipe is skipped.
#
#   bash testing/large_inputs.sh README BINDIR
#
# Exits 77, which ctest counts as skipped, where parallel is not installed.
set -euo pipefail
readme=$1
bindir=$(cd "$2" && pwd)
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
# parallel keeps state in ~/.parallel: a home of the test's own keeps the
# user's out of it.
export HOME=$tmp/home
mkdir "$HOME"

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

# The line that replaces the middle line of an input of program $1 to make
# it faulty; nameratio takes every input, so it has none.
bad_line() {
  case $1 in
  commonseq) printf '%01005d' 0 ;;
  bitxor) echo '12 x' ;;
  fracrank) echo '7 x' ;;
  esac
}

# parallel "$@" < $1: its output, standard error and status in
# $tmp/par.out, $tmp/par.err and $par.
run_parallel() {
  local in=$1
  shift
  set +e
  parallel "$@" <"$in" >"$tmp/par.out" 2>"$tmp/par.err"
  par=$?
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

# The recipe's words for input file $1, more options after them: in $args.
recipe_args() {
  local i
  args=("${opts[@]}")
  # A file to read (-a NAME) is the generated input.
  for i in "${!args[@]}"; do
    if [ "${args[i]}" = -a ]; then args[i + 1]=$1; fi
  done
  shift
  args+=("$@" --joblog "$tmp/jobs" "$prog")
}

# One recipe, $1 the line from the README, the rest its words after
# "parallel" as the test runs them. Sets fail=1 on a failure.
try() {
  local line=$1 w prog='' opts=() why blocks answers in bad want size n mid
  shift
  for w in "$@"; do
    if [ -n "$prog" ]; then break; fi
    case $w in
    fracrank | treekids | commonseq | nameratio | bitxor | dieroll) prog=$w ;;
    *) opts+=("$w") ;;
    esac
  done
  if [ -z "$prog" ] || ! declare -F "gen_$prog" >/dev/null; then
    echo "FAIL: no input to try this recipe on: $line"
    fail=1
    return
  fi
  in=$tmp/$prog.in
  "gen_$prog" >"$in"

  # Valid input in blocks of 2 kB: the output of one process.
  run_one "$in"
  answers=$(wc -l <"$tmp/one.out")
  recipe_args "$in" --block 2k
  run_parallel "$in" "${args[@]}"
  blocks=$(($(wc -l <"$tmp/jobs") - 1))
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
  elif [ -n "$remote" ] && ! cut -f 2 "$tmp/jobs" | grep -qx "$remote"; then
    why="no block went to $remote"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $line: $why"
    fail=1
    return
  fi
  echo "ok: $line: $answers answers, the same from $blocks blocks"

  # A full disk: parallel may not notice (see the README), but cat after it
  # does, and the pipe then fails.
  if [ -w /dev/full ]; then
    set +e
    parallel "${args[@]}" <"$in" >/dev/full 2>"$tmp/par.err"
    par=$?
    (set -o pipefail; parallel "${args[@]}" <"$in" | cat >/dev/full) \
      2>/dev/null
    piped=$?
    set -e
    if [ $piped = 0 ]; then
      echo "FAIL: $line | cat, to a full disk: status 0"
      fail=1
    else
      echo "ok: $line | cat, to a full disk: status $piped" \
        "(parallel alone: status $par, $(wc -l <"$tmp/par.err") lines" \
        "on standard error)"
    fi
  fi

  # A fault in the middle line, with the recipe's own blocks: the input
  # repeated until it holds four and a half of them. With --pipe the status
  # depends on whether the program stops before it has read its whole block,
  # so the blocks must be larger than what it reads at once.
  bad=$(bad_line "$prog")
  if [ -z "$bad" ]; then
    echo "ok: $line: $prog takes every input, so no fault to try"
    return
  fi
  size=0
  if [[ " ${opts[*]} " == *" --block "* ]]; then
    size=$(sed 's/.* --block \([^ ]*\) .*/\1/' <<<" ${opts[*]} ")
  elif [[ " ${opts[*]} " != *" --pipe-part "* ]]; then
    size=1M
  fi
  size=$(numfmt --from=iec "${size^^}")
  : >"$tmp/big.in"
  while [ "$(stat -c %s "$tmp/big.in")" -lt $((size * 9 / 2)) ] ||
    ! [ -s "$tmp/big.in" ]; do
    cat "$in" >>"$tmp/big.in"
    # Each copy begins on a line of its own.
    if [ -n "$(tail -c 1 "$in")" ]; then echo >>"$tmp/big.in"; fi
  done
  mid=$(($(wc -l <"$tmp/big.in") / 2))
  awk -v n="$mid" -v bad="$bad" 'NR == n { $0 = bad } 1' "$tmp/big.in" \
    >"$in"
  want="1 141"
  if [[ " ${opts[*]} " == *" --pipe-part "* ]]; then want=1; fi
  run_one "$in"
  recipe_args "$in"
  run_parallel "$in" "${args[@]}"
  blocks=$(($(wc -l <"$tmp/jobs") - 1))
  n=$(stat -c %s "$tmp/one.out")
  if [ "$(stat -c %s "$tmp/par.out")" -lt "$n" ]; then
    n=$(stat -c %s "$tmp/par.out")
  fi
  why=
  if [ $one != 1 ] || [ "$(wc -l <"$tmp/one.err")" != 1 ]; then
    why="one process: status $one, $(head -c 300 "$tmp/one.err")"
  elif [[ " $want " != *" $par "* ]]; then
    why="parallel: status $par, not ${want// / or }"
  elif ! grep -q '^parallel: This job failed:' "$tmp/par.err"; then
    why="parallel does not say that a block failed: $(head -c 300 "$tmp/par.err")"
  elif ! cmp -n "$n" "$tmp/one.out" "$tmp/par.out"; then
    why="the output does not begin as that of one process"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $line, a fault on line $mid of $(stat -c %s "$in") bytes: $why"
    fail=1
  else
    echo "ok: $line, a fault on line $mid of $(stat -c %s "$in") bytes:" \
      "status $par, $blocks blocks in the joblog," \
      "$(wc -l <"$tmp/par.out") answers" \
      "where one process gives $(wc -l <"$tmp/one.out")"
  fi
}

# Starts sshd on 127.0.0.1 with keys and a port of its own, and writes an
# ssh configuration in which the host "$remote" logs in there. The sessions'
# PATH holds BINDIR, as an installed program's would. Returns 1 with a word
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
SetEnv PATH=$bindir:/usr/local/bin:/usr/bin:/bin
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

recipes=$(awk '/^## /{on = $0 == "## Large inputs"} on && /^    parallel /' \
  "$readme")
if [ -z "$recipes" ]; then
  echo "FAIL: no recipe found under \"## Large inputs\" in $readme"
  exit 1
fi

fail=0
remote='' ssh_recipe=
while read -r line; do
  read -ra words <<<"$line"
  if [[ " $line " == *" -S "* ]]; then
    ssh_recipe=$line
    continue
  fi
  try "$line" "${words[@]:1}"
done <<<"$recipes"

# The recipe with -S, its machines replaced by this one (":", where the
# README names it) and the test's sshd.
if [ -z "$ssh_recipe" ]; then
  echo "FAIL: no recipe with -S found under \"## Large inputs\" in $readme"
  fail=1
elif remote=filters-test-sshd && start_sshd; then
  read -ra words <<<"$ssh_recipe"
  for i in "${!words[@]}"; do
    if [ "${words[i]}" = -S ]; then
      hosts=$remote
      if [[ ",${words[i + 1]}," == *,:,* ]]; then hosts=":,$remote"; fi
      words[i + 1]=$hosts
    fi
  done
  try "$ssh_recipe, as -S $hosts" "${words[@]:1}"
fi
exit $fail
