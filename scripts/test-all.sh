#!/usr/bin/env bash
# Runs every test on this machine: installs what is missing, builds every
# preset and runs all of their tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)

step() { printf '\n=== %s ===\n' "$*"; }

# Runs ctest and adds its counts to the totals printed at the end.
passed=0
failed=0
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
run_ctest() {
  ctest "$@" | tee "$summary"
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$summary" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
run_ctest --preset native -j "$jobs"

step "windows-x86 build and tests"
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -j "$jobs"
run_ctest --preset windows-x86 -j "$jobs"

step "plain configure without a preset: Release, GCC"
cmake -S . -B build/plain-release -DCMAKE_BUILD_TYPE=Release -DDUT_WERROR=ON >/dev/null
cmake --build build/plain-release -j "$jobs"
run_ctest --test-dir build/plain-release -j "$jobs" --output-on-failure --no-tests=error

step "reproducible Windows files: two builds in two folders"
bash scripts/check-reproducible.sh

step "sanitizer build and unit tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
run_ctest --preset sanitize -j "$jobs"

step "fuzz targets, ${FUZZ_SECONDS:-30} s each"
bash scripts/fuzz-smoke.sh

step "instruction budgets (callgrind)"
bash scripts/perf-budget.sh

step "all tests passed"
echo "$passed passed, $failed failed"
