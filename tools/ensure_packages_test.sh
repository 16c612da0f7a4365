#!/usr/bin/env bash
# Runs tools/ensure-packages against a small package list with dpkg-query
# and apt-get replaced by stand-ins on PATH: which packages it takes for
# present, that it installs group by group and waits for the dpkg lock, and
# that only the build group stops it.
# Usage: ensure_packages_test.sh <tools dir>
set -eu
tools=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

mkdir "$tmp/tools" "$tmp/bin"
cp "$tools/ensure-packages" "$tmp/tools/"
cat >"$tmp/tools/packages.txt" <<'EOF'
# a comment
[build] zum Bauen
done-pkg
busy-pkg
new-pkg
[fuzz] für das Fuzzing
gone-pkg
[e2e] für die Tests
other-pkg
EOF
# dpkg-query: the state of each package's files from $STATUS
# ("name=state ..."), as ${db:Status-Status} gives it.
cat >"$tmp/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[[ " $* " == *' -f=${db:Status-Status} '* ]] || { echo "dpkg-query $*: unexpected" >&2; exit 2; }
for entry in $STATUS; do
  [ "${entry%%=*}" = "${!#}" ] && { printf '%s' "${entry#*=}"; exit 0; }
done
exit 1
EOF
# apt-get: logs its arguments; installing a package of $UNAVAILABLE fails.
cat >"$tmp/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$LOG"
for name in $UNAVAILABLE; do
  [[ " $* " == *" $name "* ]] && exit 100
done
exit 0
EOF
chmod +x "$tmp/bin/"*

# Runs ensure-packages as root with the given statuses and unavailable
# packages; leaves the exit status in $rc, the output in $tmp/out.
run() {
  : >"$tmp/log"
  rc=0
  STATUS=$1 UNAVAILABLE=$2 LOG=$tmp/log PATH="$tmp/bin:$PATH" \
    "$tmp/tools/ensure-packages" "${@:3}" >"$tmp/out" 2>&1 || rc=$?
}
installed='done-pkg=installed gone-pkg=installed other-pkg=installed'

# As a user, on PATH only the stand-ins, bash and dirname, an id that says
# uid 1000, and a sudo that asks for a password where $SUDO is set.
mkdir "$tmp/user"
for tool in bash dirname; do ln -s "$(command -v "$tool")" "$tmp/user/$tool"; done
cp "$tmp/bin/dpkg-query" "$tmp/bin/apt-get" "$tmp/user/"
printf '#!/usr/bin/env bash\necho 1000\n' >"$tmp/user/id"
chmod +x "$tmp/user/id"
as_user() {  # as_user STATUS [sudo] GROUP...
  local status=$1
  shift
  rm -f "$tmp/user/sudo"
  if [ "${1:-}" = sudo ]; then
    printf '#!/usr/bin/env bash\nexit 1\n' >"$tmp/user/sudo"
    chmod +x "$tmp/user/sudo"
    shift
  fi
  : >"$tmp/log"
  rc=0
  STATUS=$status UNAVAILABLE='' LOG=$tmp/log PATH="$tmp/user" \
    "$tmp/tools/ensure-packages" --report "$tmp/report" "$@" >"$tmp/out" 2>&1 || rc=$?
}
# Without sudo the line is su's; only test groups missing: their names in
# the report, and the build goes on.
as_user "done-pkg=installed busy-pkg=installed new-pkg=installed gone-pkg=installed" build fuzz e2e
[ $rc -eq 0 ] || fail "Benutzer ohne die Testpakete: Status $rc: $(cat "$tmp/out")"
grep -qx "Bitte als root installieren mit:  su -c 'apt-get install other-pkg'" "$tmp/out" ||
  fail "keine su-Zeile: $(cat "$tmp/out")"
[ "$(cat "$tmp/report")" = e2e ] || fail "übersprungene Gruppen: $(cat "$tmp/report")"
[ ! -s "$tmp/log" ] || fail "als Benutzer apt-get aufgerufen: $(cat "$tmp/log")"
# With a sudo that wants a password, the line is sudo's; without the build
# group it stops.
as_user "done-pkg=installed" sudo build
[ $rc -eq 1 ] || fail "Benutzer ohne die Pakete zum Bauen: Status $rc statt 1"
grep -qx 'Bitte installieren mit:  sudo apt-get install busy-pkg new-pkg' "$tmp/out" ||
  fail "keine sudo-Zeile: $(cat "$tmp/out")"
# No dpkg-query, no Debian: one line naming the packages, and no stop.
rm "$tmp/user/dpkg-query"
as_user '' build
[ $rc -eq 0 ] || fail "ohne dpkg-query Status $rc: $(cat "$tmp/out")"
[ "$(wc -l <"$tmp/out")" = 1 ] && grep -q 'done-pkg busy-pkg new-pkg$' "$tmp/out" ||
  fail "ohne dpkg-query nicht eine Zeile mit den Paketen: $(cat "$tmp/out")"

if [ "$(id -u)" -ne 0 ]; then
  echo "ensure-packages installs only as root; skipped"
  exit 77
fi

# Present: installed, and a package that another apt configures just now.
for status in half-configured triggers-pending triggers-awaited; do
  run "$installed busy-pkg=$status new-pkg=installed" '' build
  [ $rc -eq 0 ] || fail "$status: Status $rc: $(cat "$tmp/out")"
  [ ! -s "$tmp/log" ] || fail "$status zählt als fehlend: $(cat "$tmp/log")"
done

# Missing: never installed, removed with its configuration left, unpacked only.
run "done-pkg=installed busy-pkg=config-files new-pkg=unpacked" '' build
[ $rc -eq 0 ] || fail "Status $rc: $(cat "$tmp/out")"
grep -q -- '-o DPkg::Lock::Timeout=[1-9][0-9]* install .* busy-pkg new-pkg$' "$tmp/log" ||
  fail "keine Installation mit Wartezeit auf die Sperre: $(cat "$tmp/log")"

# A group that cannot be had does not keep the next one out.
run 'done-pkg=installed busy-pkg=installed new-pkg=installed' \
  gone-pkg
[ $rc -eq 0 ] || fail "eine fehlende Fuzz-Gruppe ergab Status $rc: $(cat "$tmp/out")"
[ "$(grep -c ' install ' "$tmp/log")" = 2 ] || fail "nicht je Gruppe ein apt-get install: $(cat "$tmp/log")"
grep -q 'install .* other-pkg$' "$tmp/log" || fail "Gruppe e2e nicht installiert: $(cat "$tmp/log")"
grep -q 'fuzz.*übersprungen' "$tmp/out" || fail "keine Zeile zum übersprungenen Fuzzing: $(cat "$tmp/out")"

# The build group is the one that must be there.
run "$installed" new-pkg build fuzz
[ $rc -eq 1 ] || fail "eine fehlende Bau-Gruppe ergab Status $rc statt 1: $(cat "$tmp/out")"
grep -q 'new-pkg' "$tmp/out" || fail "die Meldung nennt das Paket nicht: $(cat "$tmp/out")"

run "$installed" '' nosuchgroup
[ $rc -eq 2 ] || fail "eine unbekannte Gruppe ergab Status $rc statt 2"
echo "ok"
