#!/usr/bin/env bash
# A program is its folder: in a scratch copy of the tree, one program's
# folder copied under a new name (its files, and the name in them, renamed)
# is configured, built, tested, fuzzed for a moment and packaged, with no
# other edit.
#
#   bash testing/new_program.sh SOURCEDIR [PROGRAM]
#
# PROGRAM (bitxor by default) is copied as "copyof"; the scratch copy holds
# the files that git tracks in SOURCEDIR, as they are in its work tree.
set -euo pipefail
src=$(cd "$1" && pwd) from=${2:-bitxor} to=copyof
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "new program: $*" >&2; exit 1; }
start=$SECONDS

(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$tmp")
[ -f "$tmp/$from/$from.cpp" ] || fail "no program $from in $src"
mkdir "$tmp/$to"
From=${from^} To=${to^}
for f in "$tmp/$from"/*; do
  name=$(basename "$f")
  sed "s/$from/$to/g; s/$From/$To/g; s/${from^^}/${to^^}/g" "$f" \
    >"$tmp/$to/${name//$from/$to}"
done

cd "$tmp"
cmake -S . -B build -DCPACK_PACKAGE_CONTACT="New Program <ci@case-filters.example.org>" \
  >build.log 2>&1 || { cat build.log; fail "the scratch tree does not configure"; }
cmake --build build --parallel 2 --target $to ${to}_test >>build.log 2>&1 ||
  { tail -n 30 build.log; fail "$to does not build"; }
echo "new program: $to, copied from $from, built: $(build/bin/$to </dev/null; echo '3 5' | build/bin/$to)"
ctest --test-dir build -R "^($To[.]|$to)" --output-on-failure --no-tests=error ||
  fail "$to's tests fail"
bash fuzz/run 3 $to || fail "$to fails in the fuzzer"
cmake --build build --parallel 2 >>build.log 2>&1 ||
  { tail -n 30 build.log; fail "the scratch tree does not build"; }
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
echo "new program: $to configured, built, tested, fuzzed and packaged from" \
  "its folder alone, in $((SECONDS - start)) s"
