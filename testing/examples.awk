# Finds the examples of one README (kind=md) or manual page (kind=roff) and
# writes each as files DIR/NNN.*: .where (FILE:LINE of its command), .cmd
# (the command), .want (the lines shown after it, as a terminal shows
# standard output and standard error), .err (the diagnostics among them),
# .status (the exit status they imply) and, for an example whose command
# says that its output depends on the machine, .inexact.
#
#   awk -v kind=md|roff -v name=FILE -v dir=DIR -v diag=REGEX -f examples.awk FILE
#
# An example is a line that begins with "$ " in a code block (indented or
# fenced in Markdown, between .EX and .EE in roff) and the lines after it up
# to the next "$ " line or the end of the block. A shown line that matches
# `diag` is a diagnostic, written to standard error; an example with one
# exits 1, or 2 where it says the program takes no arguments, else 0.
# Empty lines before the next "$ " line or the end of the block set examples
# apart and are not part of the output.

function take(s) {
  if (substr(s, 1, 2) == "$ ") {
    finish()
    n++
    active = 1
    at = name ":" NR
    cmd = substr(s, 3)
    want = err = ""
    status = blank = 0
    return
  }
  if (!active)
    return # text before the block's first command is not an example
  if (s == "") {
    blank++ # output only if more output follows; else it sets examples apart
    return
  }
  for (; blank; blank--)
    want = want "\n"
  want = want s "\n"
  if (s ~ diag) {
    err = err s "\n"
    status = s ~ /takes no arguments/ ? 2 : 1
  }
}

function finish(  f) {
  if (!active)
    return
  f = sprintf("%s/%03d", dir, n)
  print at > (f ".where")
  print cmd > (f ".cmd")
  printf "%s", want > (f ".want")
  printf "%s", err > (f ".err")
  print status > (f ".status")
  close(f ".where"); close(f ".cmd"); close(f ".want")
  close(f ".err"); close(f ".status")
  # A comment at the end of the command line that says so.
  if (cmd ~ /[ \t]#[^'"]*depends on the machine[^'"]*$/) {
    print "" > (f ".inexact")
    close(f ".inexact")
  }
  active = 0
}

function bad(why) {
  printf "%s:%d: %s\n", name, NR, why > "/dev/stderr"
  failed = 1
  exit 1
}

# The text that roff prints for one line of an .EX block.
function unroff(s,  r, c, j, g) {
  r = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c != "\\") {
      r = r c
      continue
    }
    j = i++
    if (substr(s, i, 1) == "f") { # a font change prints nothing
      i++
      escname(s)
      continue
    }
    g = escname(s)
    if (!(g in glyph))
      bad("roff escape " substr(s, j, i - j + 1) \
        " in an example, which this test cannot read")
    r = r glyph[g]
  }
  return r
}

# The name of the escape that starts at character i of s: one character,
# (xx or [name]. Leaves i on its last character.
function escname(s,  c, k, g) {
  c = substr(s, i, 1)
  if (c == "(") {
    g = substr(s, i + 1, 2)
    i += 2
  } else if (c == "[") {
    k = index(substr(s, i + 1), "]")
    if (!k)
      bad("unclosed \\[ in an example")
    g = substr(s, i + 1, k - 1)
    i += k
  } else
    g = c
  return g
}

BEGIN {
  glyph["e"] = glyph["\\"] = glyph["rs"] = "\\"
  glyph["-"] = "-"
  glyph["&"] = glyph["%"] = ""
  glyph[" "] = glyph["~"] = " "
  glyph["aq"] = "'"
  glyph["dq"] = "\""
  glyph["ga"] = "`"
  glyph["ti"] = "~"
  glyph["ha"] = "^"
}

kind == "md" && /^```/ {
  finish()
  fence = !fence
  code = blanks = 0
  next
}

kind == "md" {
  if (fence) {
    take($0)
    next
  }
  if (/^[ \t]*$/) {
    blanks++ # part of an indented block only if more of the block follows
    next
  }
  if (/^(    |\t)/ && (code || blanks || NR == 1)) {
    for (; code && blanks; blanks--)
      take("")
    sub(/^(    |\t)/, "")
    code = 1
    blanks = 0
    take($0)
    next
  }
  finish()
  code = blanks = 0
  next
}

kind == "roff" && /^\.EX[ \t]*$/ {
  code = 1
  next
}

kind == "roff" && /^\.EE[ \t]*$/ {
  finish()
  code = 0
  next
}

kind == "roff" && code {
  if (/^[.']/)
    bad("a roff request in an .EX block, which this test cannot read")
  take(unroff($0))
}

END {
  if (!failed)
    finish()
}
