#!/bin/sh
# Builds the key decoder's libFuzzer target with clang and runs it for a
# bounded time on a copy of the seed corpus; fails when it finds a crash.
# Exits 77 (a skipped test) when clang++ or libFuzzer is missing.
#
# usage: run_fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -eu

source_dir=$1
build_dir=$2
seconds=${3:-30}
skip=77

compiler=
for candidate in clang++ clang++-14; do
  if command -v "$candidate" >/dev/null 2>&1; then
    compiler=$candidate
    break
  fi
done
if [ -z "$compiler" ]; then
  echo "clang++ not found: fuzz test skipped"
  exit $skip
fi

mkdir -p "$build_dir"
flags="-std=c++20 -O1 -g -Wall -Wextra -Wpedantic -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"

probe="$build_dir/probe.cc"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! $compiler $flags "$probe" -o "$build_dir/probe" >/dev/null 2>&1; then
  echo "$compiler cannot link libFuzzer: fuzz test skipped"
  exit $skip
fi

binary="$build_dir/key_decoder_fuzz"
$compiler $flags -I"$source_dir" \
  "$source_dir/fuzz/key_decoder_fuzz.cc" "$source_dir/console/key_decoder.cc" -o "$binary"

# The run adds inputs to its corpus; the committed seeds stay as they are.
corpus="$build_dir/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" "$build_dir/artifacts"
cp "$source_dir"/fuzz/corpus/* "$corpus"/

# libFuzzer's own exit code for a crash is 77 too; a failure must not read
# as a skip.
exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -error_exitcode=1 -timeout_exitcode=1 \
  -artifact_prefix="$build_dir/artifacts/" "$corpus"
