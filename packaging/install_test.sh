#!/usr/bin/env bash
# Installs the build into a fresh prefix with cmake --install and checks that
# exactly the program, its manual page, its bash completion and the
# documents beside them arrive, and that the installed
# program runs from there.
# Usage: install_test.sh <build dir> <source dir> <version>
set -eu
build=$1 source=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/log" 2>&1 ||
  fail "cmake --install scheiterte: $(cat "$tmp/log")"

(cd "$prefix" && find . -type f -o -type l | sort) >"$tmp/files"
printf '%s\n' ./bin/taktuhr ./share/bash-completion/completions/taktuhr ./share/doc/taktuhr/changelog.gz ./share/doc/taktuhr/copyright \
  ./share/man/man1/taktuhr.1 >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" >&2 || fail "andere Dateien installiert als erwartet"

[ -x "$prefix/bin/taktuhr" ] || fail "bin/taktuhr ist nicht ausführbar"
cmp -s "$source/doc/taktuhr.1" "$prefix/share/man/man1/taktuhr.1" ||
  fail "die installierte Handbuchseite weicht von doc/taktuhr.1 ab"
cmp -s "$source/packaging/taktuhr.bash-completion" "$prefix/share/bash-completion/completions/taktuhr" ||
  fail "die installierte Vervollständigung weicht von packaging/taktuhr.bash-completion ab"
out=$("$prefix/bin/taktuhr" --version </dev/null) || fail "--version endete mit Status $?"
[ "$out" = "taktuhr $version" ] || fail "--version gab \"$out\" aus"
echo "ok"
