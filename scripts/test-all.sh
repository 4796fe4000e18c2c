#!/usr/bin/env bash
# Runs every test on this machine: installs what is missing, builds every
# preset and runs all of their tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

jobs=$(nproc 2>/dev/null || echo 2)

step() { printf '\n=== %s ===\n' "$*"; }

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

step "windows-x86 build and tests"
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -j "$jobs"
ctest --preset windows-x86

step "sanitizer build and unit tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

step "fuzz targets, ${FUZZ_SECONDS:-30} s each"
bash scripts/fuzz-smoke.sh

step "instruction budgets (callgrind)"
bash scripts/perf-budget.sh

step "all tests passed"
