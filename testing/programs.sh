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
