# What the README's recipes for more cores (its "More cores") need of a
# program: the file that they read, the file that they write, and the
# bench's input (NAME_gen) that bench/run times them on, as "FROM TO INPUT";
# status 1 for a program that has no such recipe. Sourced by bench/run and
# testing/large_inputs.sh.
files() {
  case $1 in
  commonseq) echo pairs lengths long ;;
  *) return 1 ;;
  esac
}
