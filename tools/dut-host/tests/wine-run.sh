#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual display, in a Wine prefix of
# its own, and stops that prefix's wineserver afterwards.
#   wine-run.sh PREFIX PROGRAM [ARGS...]
set -u
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.dut-host-ready" ]; then
  mkdir -p "$WINEPREFIX"
  # Without a window manager, managed windows make Wine wait ~2 s for each
  # box to be unmapped: let Wine place them itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.dut-host-ready"
fi
xvfb-run -a wine "$@"
status=$?
wineserver -k 2>/dev/null
exit "$status"
