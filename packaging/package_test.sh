#!/usr/bin/env bash
# Builds the Debian package into a temporary directory and checks it as
# dpkg would see it: the control fields, that Depends names the C and C++
# runtimes that dpkg-shlibdeps finds and nothing else, the files with
# their owners and modes, the compressed manual page, and that the unpacked
# program runs.
# Usage: package_test.sh <build dir> <source dir> <version> release|sanitize
# A sanitizer build also links the sanitizer runtimes; those are then the
# only further dependencies allowed.
set -eu
build=$1 source=$2 version=$3 flavour=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1 ||
  fail "cpack scheiterte: $(cat "$tmp/log")"
arch=$(dpkg --print-architecture)
deb=$tmp/out/taktuhr_${version}_${arch}.deb
[ -f "$deb" ] || fail "kein $deb; erzeugt: $(ls "$tmp/out")"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
  local got
  got=$(field "$1")
  [ "$got" = "$2" ] || fail "$1 ist \"$got\", erwartet \"$2\""
}
expect_field Package taktuhr
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section utils
expect_field Priority optional
expect_field Maintainer "Taktuhr-Projekt <taktuhr@example.org>"
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] ||
  fail "Description hat keine ausführliche Beschreibung: $description"

depends=$(field Depends)
allowed='libc6 libgcc-s1 libstdc++6'
[ "$flavour" = sanitize ] && allowed="$allowed libasan[0-9]* libubsan[0-9]*"
names=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/ //g' | sed '/^$/d')
for name in $names; do
  ok=no
  for pattern in $allowed; do
    # shellcheck disable=SC2254
    case $name in $pattern) ok=yes ;; esac
  done
  [ $ok = yes ] || fail "Depends nennt $name: $depends"
done
for needed in libc6 libstdc++6; do
  printf '%s\n' $names | grep -qx "$needed" || fail "Depends ohne $needed: \"$depends\""
done

dpkg-deb --contents "$deb" >"$tmp/contents"
check_entry() {  # mode and path of one file in the package
  grep -Eq "^$1 root/root .* \./$2\$" "$tmp/contents" ||
    fail "./$2 fehlt oder hat nicht $1 root/root: $(cat "$tmp/contents")"
}
check_entry '-rwxr-xr-x' usr/bin/taktuhr
check_entry '-rw-r--r--' usr/share/man/man1/taktuhr.1.gz
check_entry '-rw-r--r--' usr/share/bash-completion/completions/taktuhr
check_entry '-rw-r--r--' usr/share/doc/taktuhr/copyright
check_entry '-rw-r--r--' usr/share/doc/taktuhr/changelog.gz
! grep -q 'man1/taktuhr\.1$' "$tmp/contents" || fail "unkomprimierte Handbuchseite im Paket"
! grep -v ' root/root ' "$tmp/contents" || fail "Dateien gehören nicht root"

root=$tmp/root
dpkg -x "$deb" "$root"
out=$("$root/usr/bin/taktuhr" --version </dev/null) || fail "--version endete mit Status $?"
[ "$out" = "taktuhr $version" ] || fail "--version gab \"$out\" aus"

page=$root/usr/share/man/man1/taktuhr.1.gz
gzip -t "$page" || fail "taktuhr.1.gz ist kein gültiges gzip"
gzip -dc "$page" | cmp -s - "$source/doc/taktuhr.1" || fail "taktuhr.1.gz weicht von doc/taktuhr.1 ab"
# gzip -9n: no name flag, time stamp zero, maximum compression.
read -r -a header < <(od -An -tu1 -N9 "$page")
[ "${header[3]}" = 0 ] || fail "gzip-Kopf trägt einen Dateinamen (-n fehlt)"
[ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] || fail "gzip-Kopf trägt eine Zeit (-n fehlt)"
[ "${header[8]}" = 2 ] || fail "nicht mit -9 komprimiert"
echo "ok"
