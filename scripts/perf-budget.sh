#!/usr/bin/env bash
# Instruction budgets of the exported functions, counted with callgrind (the
# counts do not depend on the machine's load). Builds the native preset's
# session driver, runs one session with debug mode off and every wait 0
# against a device library that answers at once, and prints per exported
# function the instructions spent in the plug-in itself (device library,
# platform and C runtime file functions left out), the calls into formatting
# functions and into the heap allocator. Exits 1 when a budget is exceeded.
# Then shows how DUT_Open grows with the size of the settings file.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)

command -v valgrind >/dev/null || { echo "perf-budget: valgrind is missing" >&2; exit 1; }

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target dut_perf_session dut_perf_report >/dev/null

bin=build/native/bench
work=$(mktemp -d "${TMPDIR:-/tmp}/dut-perf.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs the driver under callgrind; the dumps land in $1.
callgrind() {
  local out=$1
  shift
  mkdir -p "$out"
  if ! valgrind --tool=callgrind --compress-strings=no --compress-pos=no \
      --callgrind-out-file="$out/cg.%p" "$bin/dut_perf_session" "$@" >"$out/log" 2>&1; then
    cat "$out/log" >&2
    echo "perf-budget: the session failed under callgrind" >&2
    exit 1
  fi
}

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' build/native/CMakeCache.txt)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/native/CMakeCache.txt)
echo "perf-budget: native preset, ${build_type} build, $("$compiler" --version | head -n 1)"
echo "perf-budget: instructions per exported call, debug mode off, every wait 0"
echo

"$bin/dut_perf_session" settings "$work/settings.txt" 4
callgrind "$work/session" session "$work/settings.txt"
status=0
"$bin/dut_perf_report" session "$work/session"/cg.* || status=1

# The measurement's own check: with debug mode on the same session formats
# its trace texts, and the count must see it; it must also see the
# allocation the benchmark platform makes for each box it is handed
# (bench/platform_noop.cpp). The plug-in itself allocates nothing there either.
"$bin/dut_perf_session" settings "$work/debug.txt" 4 debug
callgrind "$work/debug" session "$work/debug.txt"
if ! "$bin/dut_perf_report" debug-session "$work/debug"/cg.* >"$work/debug/report"; then
  cat "$work/debug/report" >&2
  echo "perf-budget: in debug mode the plug-in allocated, or formatting or allocation went" \
    "unseen" >&2
  status=1
fi

# The same session with the trace log on (LOG_FILE): what the log costs the
# plug-in per call, its file writes left out with the platform. Shown, not
# budgeted; the plug-in must still not touch the heap.
echo
echo "perf-budget: the same session with the trace log on (LOG_FILE), debug mode off"
"$bin/dut_perf_session" settings "$work/log.txt" 4 log
callgrind "$work/log" session "$work/log.txt"
"$bin/dut_perf_report" log-session "$work/log"/cg.* || status=1

echo
echo "perf-budget: DUT_Open by settings file size (instructions)"
for lines in 1 4 100 10000; do
  "$bin/dut_perf_session" settings "$work/lines$lines.txt" "$lines"
  callgrind "$work/open$lines" open "$work/lines$lines.txt"
  "$bin/dut_perf_report" open "$lines lines" "$work/open$lines"/cg.*
done

exit $status
