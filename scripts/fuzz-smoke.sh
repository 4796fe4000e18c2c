#!/usr/bin/env bash
# Builds the fuzz targets (clang), replays every seed corpus once, then runs
# each fuzz target for a bounded time (FUZZ_SECONDS, 30 by default), all in
# parallel. Any crash, leak, sanitizer report or hang fails the script, and
# the input that caused it is printed (path, hex dump and as text).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build/fuzz/fuzz --output-on-failure

work=$(mktemp -d /tmp/dut-fuzz-smoke-XXXXXX)
trap 'rm -rf "$work"' EXIT

targets=()
for exe in build/fuzz/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  echo "fuzz-smoke: $name for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" \
    "$work/$name/corpus" "fuzz/corpus/$name" >"$work/$name/log" 2>&1 &
  targets+=("$name:$!")
done
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets were built" >&2
  exit 1
fi

failed=0
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  pid=${entry##*:}
  status=0
  wait "$pid" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz-smoke: $name clean after ${runs:-?} runs"
    continue
  fi
  failed=1
  echo "fuzz-smoke: $name FAILED (exit $status) after ${runs:-?} runs" >&2
  grep -E -A40 '^==[0-9]+==|check failed|runtime error|ERROR: libFuzzer' "$work/$name/log" \
    | head -80 >&2 || tail -40 "$work/$name/log" >&2
  for input in "$work/$name/artifacts/"*; do
    [ -f "$input" ] || continue
    mkdir -p build/fuzz/failures
    kept="build/fuzz/failures/$name-${input##*/}"
    cp "$input" "$kept"
    echo "--- crashing input ($(wc -c <"$input") bytes), kept as $PWD/$kept:" >&2
    od -A d -t x1z -v "$input" | head -64 >&2
  done
done
exit "$failed"
