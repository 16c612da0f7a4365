#!/usr/bin/env bash
# Checks that the manual page renders through man without a single groff
# warning, that its umlauts come out as letters, that whatis can read its
# NAME line, and that it carries the project's version.
# Usage: manual_test.sh <taktuhr.1> <version>
set -eu
page=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l "$page" >"$tmp/out" 2>"$tmp/err" ||
  fail "man endete mit Status $?: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "Warnungen beim Setzen: $(cat "$tmp/err")"

for word in ÜBERSICHT Gebührenuhr drückt Läufen schließt Öffnet „taktuhr; do
  grep -q -- "$word" "$tmp/out" || fail "\"$word\" fehlt in der gesetzten Seite"
done
# A mistyped escape shows up as a stray backslash in the rendered text.
! grep -n '\\' "$tmp/out" || fail "unaufgelöste Escape-Folge"
width=$(LC_ALL=C.UTF-8 wc -L <"$tmp/out")
[ "$width" -le 80 ] || fail "Zeilen bis $width Spalten breit, erlaubt sind 80"

lexgrog "$page" >"$tmp/whatis" || fail "lexgrog findet keinen NAME-Abschnitt"
grep -q 'taktuhr - ' "$tmp/whatis" || fail "whatis-Zeile: $(cat "$tmp/whatis")"

grep -q "^\.TH TAKTUHR 1 \"[^\"]*\" \"taktuhr $version\" " "$page" ||
  fail "die Kopfzeile nennt nicht die Version $version"
echo "ok"
