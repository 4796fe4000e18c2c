#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual display, in a Wine prefix of
# its own, and stops that prefix's wineserver afterwards.
#   wine-run.sh [--no-display] PREFIX PROGRAM [ARGS...]
# With --no-display the program runs without any display, as on a server.
# Inside a session of scripts/wine-run.sh (WINE_SESSION_PREFIX set) the
# session's display, prefix and running wineserver are used instead, and the
# program starts at once.
set -u
display=1
if [ "$1" = --no-display ]; then
  display=0
  shift
fi
if [ "$display" = 1 ] && [ -n "${WINE_SESSION_PREFIX:-}" ]; then
  export WINEPREFIX=$WINE_SESSION_PREFIX
  shift
  exec timeout -k 5 "${WINE_RUN_TIMEOUT:-60}" wine "$@"
fi
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# No registry step: dut-host.exe itself has Wine place its boxes without a
# window manager (else each box would cost ~2 s under Xvfb).
mkdir -p "$WINEPREFIX"
if [ "$display" = 1 ]; then
  xvfb-run -a wine "$@"
else
  env -u DISPLAY -u WAYLAND_DISPLAY wine "$@"
fi
status=$?
wineserver -k 2>/dev/null
exit "$status"
