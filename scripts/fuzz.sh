#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with the address and undefined-behaviour sanitizers)
# into build/fuzz and runs each for a bounded time on its corpus, seeded from the generated
# content. Fails when any target finds a crash, a sanitizer report, a hang or a memory blow-up;
# the input that caused it is kept in build/fuzz/findings/<target>/.
# Usage: scripts/fuzz.sh [seconds per target, default 10] [target ...]   e.g. scripts/fuzz.sh 600 ase
# FUZZ_JOBS=4 scripts/fuzz.sh 600 runs four targets at a time; FUZZ_OUT=<folder> builds and runs
# elsewhere than build/fuzz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
out=${FUZZ_OUT:-$root/build/fuzz}

# The seeds come from the generated content of the game's own build.
[ -f "$root/build/run/data/.generated" ] || "$root/scripts/build.sh"
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$out" --target fuzz_targets -j "$(nproc)" >"$out/build.log" 2>&1 || {
  cat "$out/build.log" >&2
  exit 1
}
"$root/fuzz/seed_corpus.sh" "$root/build/run/data" "$out/seeds"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$out"/fuzz_*; do
    [ -x "$binary" ] && [ -f "$binary" ] && targets+=("${binary##*/fuzz_}")
  done
fi

export TMPDIR="$out/tmp"
mkdir -p "$TMPDIR"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target; prints one line, and the report on a finding.
run_target() {
  local target=$1 corpus="$out/corpus/$1" findings="$out/findings/$1" seeds="$out/seeds/$1" log="$out/$1.log"
  mkdir -p "$corpus" "$findings" "$seeds"
  # A load may take a second on a slow machine, never ten; no loader needs 1 GB. The decoders'
  # own chatter on stderr is dropped; the fuzzer's and the sanitizers' reports stay.
  if "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
      -close_fd_mask=2 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "$seeds" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $target: clean, ${runs:-?} executions in $seconds s"
  else
    {
      echo "fuzz $target: FINDING (log $log, input in $findings/)"
      grep -E "ERROR|SUMMARY|Broken promise|runtime error|Test unit written" "$log" | head -n 20 || true
    } >&2
    return 1
  fi
}

# FUZZ_JOBS targets run side by side (default one at a time).
jobs=${FUZZ_JOBS:-1}
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "The fuzz targets found faults; see above." >&2
  exit 1
fi
