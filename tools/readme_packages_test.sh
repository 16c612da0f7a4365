#!/usr/bin/env bash
# Checks that the README lists the packages of tools/packages.txt: after the
# line that names the file, one item per group, "- purpose: `a`, `b`", in the
# file's order, and nothing else.
# Usage: readme_packages_test.sh <packages.txt> <README.md>
set -eu
list=$1 readme=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The items as packages.txt makes them.
awk '
  /^[[:space:]]*(#|$)/ { next }
  /^\[/ { if (item) print item; sub(/^\[[^]]*\][[:space:]]*/, ""); item = "- " $0 ":"; n = 0; next }
  { item = item (n++ ? ", " : " ") "`" $1 "`" }
  END { if (item) print item }
' "$list" >"$tmp/want"

# The items of the README, each joined with the lines that continue it.
awk '
  /`tools\/packages\.txt`:$/ { inlist = 1; next }
  inlist && /^$/ { if (item) exit; next }
  inlist && /^- / { if (item) print item; item = $0; next }
  inlist { sub(/^[[:space:]]+/, " "); item = item $0 }
  END { if (item) print item }
' "$readme" >"$tmp/got"

[ -s "$tmp/got" ] || { echo "FEHLER: keine Paketliste in $readme" >&2; exit 1; }
if ! diff -u "$tmp/want" "$tmp/got" >&2; then
  echo "FEHLER: die Paketliste in $readme ist nicht die von $list" >&2
  exit 1
fi
echo "ok"
