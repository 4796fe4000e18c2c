#!/usr/bin/env bash
# A device library placed beside dut-host in the build folder outlives a
# rebuild of dut-host and the simulator, and dut-host then loads it.
#   rebuild-keeps-device-library.sh BUILD HOST SIMULATOR STAND_IN [RUNNER...]
# HOST and SIMULATOR are the built files (both are removed so that the build
# makes them again); STAND_IN is a library that is not the simulator, placed
# beside HOST under the simulator's name.
set -u
build=$1 host=$2 simulator=$3 stand_in=$4
shift 4
placed=$(dirname "$host")/$(basename "$simulator")
trap 'rm -f "$placed"' EXIT
cp "$stand_in" "$placed"
rm -f "$host" "$simulator"
cmake --build "$build" --target dut-host >/dev/null || { echo "rebuild failed" >&2; exit 1; }
ok=1
cmp -s "$stand_in" "$placed" || { echo "the rebuild changed $placed" >&2; ok=0; }
[ -f "$simulator" ] || { echo "the rebuild did not make $simulator" >&2; ok=0; }
bash "$(dirname "$0")/check-run.sh" 0 --expect "device library .*$(basename "$simulator").* \(not the simulator\)" \
  -- "$@" "$host" --version || ok=0
[ "$ok" = 1 ]
