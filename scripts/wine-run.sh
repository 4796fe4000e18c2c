#!/usr/bin/env bash
# Runs the Wine tests' programs in a Wine prefix of the build folder.
#
#   wine-run.sh init PREFIX
#       makes the prefix (once; an existing one is reused)
#   wine-run.sh run PREFIX RUN_FOLDER PROGRAM.exe FILE... -- ARGUMENTS...
#       empties RUN_FOLDER, copies PROGRAM.exe and the FILEs into it and runs
#       the program there under `xvfb-run -a wine`; exits with its exit code
#
# Every run ends the prefix's wineserver, so nothing keeps running. ctest
# calls it (tests/wine); one scenario by hand, with its whole output:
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
  cd "$folder"
  trap stop_server EXIT
  set +e
  # The wineserver is ended inside xvfb-run, while its display still exists.
  timeout -k 10 "${WINE_RUN_TIMEOUT:-150}" xvfb-run -a bash -c \
    'wine "$@"; status=$?; wineserver -k >/dev/null 2>&1; wineserver -w; exit $status' \
    wine-run "$(basename "$program")" "$@"
  status=$?
  set -e
  exit "$status"
  ;;
*)
  echo "usage: wine-run.sh init PREFIX | run PREFIX RUN_FOLDER PROGRAM FILE... -- ARGS..." >&2
  exit 2
  ;;
esac
