#!/usr/bin/env bash
# Runs the built program as a script would, with standard input from
# /dev/null and standard output a pipe: --help and --version answer and end
# with 0, a failed write ends with 1 and a message, a wrong option ends with
# 2 and two lines on stderr before the terminal is touched, and without a
# terminal the program refuses to start with 1.
# Usage: command_line_test.sh <taktuhr binary> <version>
set -u
bin=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }
run() {  # status, stdout and stderr of one run, stdout through a pipe
  "$bin" "$@" </dev/null 2>"$tmp/err" | cat >"$tmp/out"
  status=${PIPESTATUS[0]}
}

run --version
[ "$status" = 0 ] || fail "--version: Status $status"
[ "$(cat "$tmp/out")" = "taktuhr $version" ] || fail "--version gab \"$(cat "$tmp/out")\" aus"
[ ! -s "$tmp/err" ] || fail "--version schrieb auf stderr: $(cat "$tmp/err")"

for option in --help -h; do
  run "$option"
  [ "$status" = 0 ] || fail "$option: Status $status"
  head -n 1 "$tmp/out" | grep -q '^Aufruf: taktuhr ' || fail "$option gab aus: $(cat "$tmp/out")"
  [ ! -s "$tmp/err" ] || fail "$option schrieb auf stderr: $(cat "$tmp/err")"
done

"$bin" --help </dev/null >/dev/full 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "--help nach /dev/full: Status $status statt 1"
grep -q '^taktuhr: ' "$tmp/err" || fail "--help nach /dev/full ohne Meldung"

"$bin" --version </dev/null >&- 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "--version ohne Standardausgabe: Status $status statt 1"

run --prnt
[ "$status" = 2 ] || fail "--prnt: Status $status statt 2"
[ ! -s "$tmp/out" ] || fail "--prnt schrieb auf stdout: $(cat -v "$tmp/out")"
printf 'taktuhr: unbekannte Option "--prnt"\nMehr mit "taktuhr --help".\n' |
  cmp -s - "$tmp/err" || fail "--prnt meldete: $(cat -v "$tmp/err")"

# Without a terminal the program must not start; timeout guards against a
# program that starts anyway and waits for keys.
timeout 10 "$bin" </dev/null 2>"$tmp/err" | cat >"$tmp/out"
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "ohne Terminal: Status $status statt 1"
[ -s "$tmp/err" ] || fail "ohne Terminal: keine Meldung auf stderr"
[ ! -s "$tmp/out" ] || fail "ohne Terminal: Ausgabe auf stdout: $(cat -v "$tmp/out")"
echo "ok"
