#!/bin/sh
# Runs a libFuzzer target for a bounded time on a copy of its seed corpus;
# fails when it finds a crash.
#
# usage: run_fuzz.sh FUZZ_TARGET SEED_CORPUS WORK_DIR [SECONDS]
set -eu

binary=$1
seeds=$2
work=$3
seconds=${4:-30}

# The run adds inputs to its corpus; the committed seeds stay as they are.
corpus="$work/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" "$work/artifacts"
cp "$seeds"/* "$corpus"/

# libFuzzer's own exit code for a crash is 77 too, the code of a skipped
# test; a failure must not read as a skip.
exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -error_exitcode=1 -timeout_exitcode=1 \
  -artifact_prefix="$work/artifacts/" "$corpus"
