#!/usr/bin/env bash
# Builds the Debian package and lets lintian judge it: not one error, not
# one warning and, but in a sanitizer build, no note on hardening may
# remain. A sanitizer build is checked as well, apart from what only the
# sanitizer runtimes bring in.
# Usage: lintian_test.sh <build dir> <version>
set -eu
build=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

command -v lintian >/dev/null || fail "lintian fehlt (tools/packages.txt)"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1 ||
  fail "cpack scheiterte: $(cat "$tmp/log")"
deb=$tmp/out/taktuhr_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "kein $deb"
lintian -I --tag-display-limit 0 "$deb" >"$tmp/report" 2>&1 || true
grep -E '^[EW]: ' "$tmp/report" >"$tmp/bad" || true
if ! grep -q '^TAKTUHR_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  grep -E '^I: .* hardening-' "$tmp/report" >>"$tmp/bad" || true
fi
[ ! -s "$tmp/bad" ] || fail "lintian meldet: $(cat "$tmp/bad")"
echo "ok"
