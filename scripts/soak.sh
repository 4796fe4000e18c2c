#!/usr/bin/env bash
# Soak run under Wine (not part of the test suite; docs/soak.md gives the
# figures): builds the windows-x86 preset's soak program, then runs it in a
# folder holding soak.exe, the plug-in and the simulator's wlm.dll. It prints
# working set, private bytes and handle count before and after each phase and
# exits 1 when a phase grew by 1 MiB or more or kept a handle.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)

build=build/windows-x86
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -j "$jobs" --target soak Tessaron_DUT_Control wlm >/dev/null
bash scripts/wine-run.sh init "$PWD/$build/wine-prefix" >/dev/null
WINE_RUN_TIMEOUT=${WINE_RUN_TIMEOUT:-1200} bash scripts/wine-run.sh run "$PWD/$build/wine-prefix" \
  "$PWD/$build/soak-run" "$build/tests/soak/soak.exe" \
  "$build/Tessaron_DUT_Control.dll" "$build/sim/wlm.dll" --
