#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual display, in a Wine prefix of
# its own, and stops that prefix's wineserver afterwards.
#   wine-run.sh PREFIX PROGRAM [ARGS...]
set -u
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# No registry step: dut-host.exe itself has Wine place its boxes without a
# window manager (else each box would cost ~2 s under Xvfb).
mkdir -p "$WINEPREFIX"
xvfb-run -a wine "$@"
status=$?
wineserver -k 2>/dev/null
exit "$status"
