#!/usr/bin/env bash
# Sources the bash completion and calls its function as bash would for a
# few command lines, checking what it offers in COMPREPLY; and that it
# offers every long option that --help lists, and no other.
# Usage: completion_test.sh <completion file> <taktuhr>
set -eu
completion=$(realpath "$1") program=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
[ "$(complete -p taktuhr)" = 'complete -F _taktuhr taktuhr' ] || fail "taktuhr nicht an _taktuhr gebunden"

# The replies for the words given, the last one being completed.
replies() {
  COMP_WORDS=(taktuhr "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _taktuhr
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}
expect() {  # expected replies, then the words
  local want=$1 got
  shift
  got=$(replies "$@")
  [ "$got" = "$want" ] || fail "taktuhr $*<Tab>: \"$got\", erwartet \"$want\""
}

mkdir "$tmp/dir" && cd "$tmp/dir"
touch rechnung.csv rechnung-1996.csv 'mit leer.csv' notiz.txt

expect '--weekend --workday' --w
expect '--call --cheapest --city-weekend --csv' --print --c
expect '--cheapest' --ch
expect 'Region200 Region50' --cheapest 30 --zone R
expect '--zone=Fern' --cheapest 30 --zone=F
expect 'City' --cheapest 30 --zo C
expect '--json' --bill x.csv --j
expect 'rechnung-1996.csv rechnung.csv' --bill rech
expect 'mit leer.csv' -b mit
expect 'rechnung-1996.csv rechnung.csv' --bill = rech
expect '--bill=rechnung-1996.csv --bill=rechnung.csv' --bill=rech
expect 'rechnung-1996.csv rechnung.csv' --bi rech
# Free values, and no arguments besides the options.
expect '' --at S
expect '' --call 1
expect '' --cheapest 3
expect '' --cheapest 30 --until S
expect '' --print rech
expect '' -- --p
expect '' --version --p

# Every long option of --help, and no other.
"$program" --help | grep -E '^  (-[a-z], |    )--' | cut -c1-23 | grep -oE -- '--[a-z-]+' | sort | paste -sd ' ' >"$tmp/help"
got=$(replies -)
[ "$got" = "$(cat "$tmp/help")" ] || fail "angeboten: \"$got\", --help nennt \"$(cat "$tmp/help")\""
echo "ok"
