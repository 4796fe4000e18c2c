#!/usr/bin/env bash
# Runs the Wine tests' programs in a Wine prefix of the build folder.
#
#   wine-run.sh init PREFIX
#       makes the prefix (once; an existing one is reused)
#   wine-run.sh run PREFIX RUN_FOLDER PROGRAM.exe FILE... -- ARGUMENTS...
#       empties RUN_FOLDER, copies PROGRAM.exe and the FILEs into it and runs
#       the program there under `wine` on a display of its own, in a copy of
#       PREFIX of its own (RUN_FOLDER.prefix); exits with its exit code
#   wine-run.sh session PREFIX COPY -- COMMAND...
#       runs COMMAND (a test script that starts Windows programs many times)
#       on one display with one wineserver of a copy of PREFIX made at COPY;
#       inside it, WINE_SESSION_PREFIX names that copy and `wine PROGRAM`
#       starts at once
#
# A copy of the prefix is hard links to its files but for the registry, which
# the wineserver rewrites (it writes a new file and renames it over the old),
# so a copy costs next to nothing and tests with copies of their own run side
# by side. Every run or session ends its wineserver, so nothing keeps
# running. ctest calls it (tests/wine, tools/dut-host/tests); one scenario by
# hand, with its whole output:
#   ctest --preset windows-x86 -R '^wine.transmit$' -V
set -euo pipefail

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

mode=${1:?mode}
export WINEPREFIX=${2:?prefix}
shift 2

stop_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# A copy of the prefix $WINEPREFIX at $1, made afresh.
copy_prefix() {
  local copy=$1 reg
  rm -rf "$copy"
  mkdir -p "$(dirname "$copy")"
  cp -al "$WINEPREFIX" "$copy"
  rm -f "$copy/wineserver"
  for reg in "$WINEPREFIX"/*.reg; do
    rm -f "$copy/${reg##*/}"
    cp "$reg" "$copy/"
  done
}

# Runs "$@" on a display of its own; the wineserver of $WINEPREFIX is ended
# inside, while the display still exists, however the command ends. Xvfb is
# started here, not by xvfb-run: xvfb-run waits for the server's "ready"
# signal with a `wait` that a signal sent before it began is lost to, and then
# waits for ever (a test hung until its timeout so). Xvfb names the display it
# chose on a pipe once it takes connections.
on_display() {
  local ready display server status
  exec {ready}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  server=$!
  if ! read -r -t 30 display <&"$ready"; then
    echo "wine-run: Xvfb did not start" >&2
    kill "$server" 2>/dev/null
    return 1
  fi
  exec {ready}<&-
  DISPLAY=:$display timeout -k 10 "${WINE_RUN_TIMEOUT:-150}" bash -c \
    '"$@"; status=$?; wineserver -k >/dev/null 2>&1; wineserver -w; exit $status' on-display "$@"
  status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  return "$status"
}

case "$mode" in
init)
  # Ready once the prefix exists and its windows are unmanaged: with no window
  # manager on the Xvfb display, Wine would wait 2 s for every closed message
  # box to be withdrawn by a manager that is not there.
  if [ ! -f "$WINEPREFIX/.dut-tests-ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
    wineserver -w
    touch "$WINEPREFIX/.dut-tests-ready"
  fi
  echo "wine prefix ready: $WINEPREFIX"
  ;;
run)
  folder=${1:?run folder}
  program=${2:?program}
  shift 2
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$program" "$folder/"
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    cp "$1" "$folder/"
    shift
  done
  [ "$#" -gt 0 ] && shift
  copy_prefix "$folder.prefix"
  export WINEPREFIX=$folder.prefix
  cd "$folder"
  trap 'stop_server; rm -rf "$WINEPREFIX"' EXIT
  set +e
  on_display wine "$(basename "$program")" "$@"
  status=$?
  set -e
  exit "$status"
  ;;
session)
  copy=${1:?prefix copy}
  shift
  [ "${1:-}" = -- ] && shift
  copy_prefix "$copy"
  export WINEPREFIX=$copy
  export WINE_SESSION_PREFIX=$copy
  trap 'stop_server; rm -rf "$WINEPREFIX"' EXIT
  set +e
  # The wineserver and Wine's own processes are started before the command,
  # with their output nowhere: started from inside a command's $(...), they
  # would hold its pipe open as long as they run.
  WINE_RUN_TIMEOUT=${WINE_RUN_TIMEOUT:-280} on_display bash -c \
    'wineserver -p </dev/null >/dev/null 2>&1 && wine cmd /c exit </dev/null >/dev/null 2>&1 && "$@"' session "$@"
  status=$?
  set -e
  exit "$status"
  ;;
*)
  echo "usage: wine-run.sh init PREFIX | run PREFIX RUN_FOLDER PROGRAM FILE... -- ARGS..." \
    "| session PREFIX COPY -- COMMAND..." >&2
  exit 2
  ;;
esac
