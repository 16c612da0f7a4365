#!/usr/bin/env bash
# Runs every example of the README that shows a command and its output (a
# line that begins with a command of taktuhr in backticks, then a ```
# block), in a pipe without a
# terminal, and compares the output with the block. A line "Die Datei
# `NAME`:" before a block gives a file the commands read.
# Usage: readme_examples_test.sh <taktuhr binary> <README.md>
set -u
bin=$1 readme=$2
export LC_ALL=C.UTF-8
unset NO_COLOR
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Splits the README into numbered pairs: $tmp/N.cmd (the command line) and
# $tmp/N.out (the block after it), and the files into $tmp/files/.
mkdir "$tmp/files"
awk -v dir="$tmp" '
  /^Die Datei `[^`]*`:$/ && !inblock {
    name = $0; sub(/^Die Datei `/, "", name); sub(/`:$/, "", name)
    file = dir "/files/" name; wantfile = 1; next
  }
  wantfile && /^```/ {
    if (infile) { infile = 0; wantfile = 0; close(file); next }
    infile = 1; printf "" > file; next
  }
  infile { print > file; next }
  /^`[^`]*taktuhr [^`]*`.*:$/ && !inblock {
    n++; cmd = $0; sub(/^`/, "", cmd); sub(/`.*/, "", cmd)
    print cmd > (dir "/" n ".cmd"); close(dir "/" n ".cmd"); want = 1; next
  }
  /^```/ {
    if (inblock) { inblock = 0; want = 0; close(dir "/" n ".out"); next }
    if (want) { inblock = 1; printf "" > (dir "/" n ".out"); next }
  }
  inblock { print > (dir "/" n ".out") }
' "$readme"

count=0 failed=0
for cmd_file in "$tmp"/*.cmd; do
  [ -e "$cmd_file" ] || break
  n=${cmd_file%.cmd}
  cmd=$(cat "$cmd_file")
  # The command names the program as a user would; run the built one.
  (cd "$tmp/files" && ln -sf "$bin" "$tmp/taktuhr" && PATH="$tmp:$PATH" bash -c "$cmd" </dev/null >"$n.got" 2>"$n.err")
  count=$((count + 1))
  if ! diff -u "$n.out" "$n.got" >"$n.diff"; then
    echo "FEHLER: \"$cmd\" gibt nicht aus, was die README zeigt:" >&2
    cat "$n.diff" >&2
    failed=1
  fi
  if [ -s "$n.err" ]; then
    echo "FEHLER: \"$cmd\" schrieb auf stderr: $(cat "$n.err")" >&2
    failed=1
  fi
done
[ "$count" -gt 0 ] || { echo "FEHLER: keine Beispiele in $readme gefunden" >&2; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "ok ($count Beispiele)"
