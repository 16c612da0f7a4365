#!/usr/bin/env bash
# Runs every example of the README that shows a command and its output (a
# paragraph that begins with a command of taktuhr in backticks, wrapped
# over lines or not, and ends with a colon, then a ``` block), in a pipe
# without a terminal, in the zone the README's examples assume, and
# compares the output with the block. A paragraph "Die Datei `NAME`:"
# before a block gives a file the commands read. A block after a paragraph
# that names taktuhr in backticks but is neither fails the test, so that
# no example goes unrun.
# Usage: readme_examples_test.sh <taktuhr binary> <README.md>
set -u
bin=$1 readme=$2
export LC_ALL=C.UTF-8 TZ=Europe/Berlin
unset NO_COLOR
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Splits the README into numbered pairs: $tmp/N.cmd (the command line) and
# $tmp/N.out (the block after it), and the files into $tmp/files/. A
# paragraph's lines are joined with blanks, as Markdown reads them; a block
# belongs to the paragraph before it.
mkdir "$tmp/files"
awk -v dir="$tmp" '
  /^```/ {
    if (mode != "") { if (mode != "skip") close(target); mode = ""; para = ""; last = ""; next }
    if (para == "") para = last
    if (para ~ /^Die Datei `[^`]*`:$/) {
      name = para; sub(/^Die Datei `/, "", name); sub(/`:$/, "", name)
      target = dir "/files/" name; mode = "file"; printf "" > target; next
    }
    if (para ~ /^`[^`]*taktuhr[^`]*`.*:$/) {
      n++; cmd = para; sub(/^`/, "", cmd); sub(/`.*/, "", cmd)
      print cmd > (dir "/" n ".cmd"); close(dir "/" n ".cmd")
      target = dir "/" n ".out"; mode = "out"; printf "" > target; next
    }
    if (para ~ /`[^`]*taktuhr [^`]*`/) print para > (dir "/unrun")
    mode = "skip"; next
  }
  mode == "skip" { next }
  mode != "" { print > target; next }
  /^$/ { if (para != "") last = para; para = ""; next }
  { para = (para == "" ? $0 : para " " $0) }
' "$readme"
if [ -s "$tmp/unrun" ]; then
  echo "FEHLER: ein Beispiel, das der Test nicht als Befehl erkennt: $(cat "$tmp/unrun")" >&2
  exit 1
fi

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
