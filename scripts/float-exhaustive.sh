#!/usr/bin/env bash
# Every 32-bit float pattern through DUT_Set_Data_Rate and DUT_Set_Power_Level
# of the plug-in DLL under Wine, compared with the exact results of the two
# conversion rules, under the process's default x87 control word and under
# each of five control words real hosts run with. The six runs go side by
# side in the background (about a quarter of an hour each on one core); not
# part of scripts/test-all.sh.
#
#   scripts/float-exhaustive.sh [--dll PATH] [--range FIRST LAST] [--step N]
#                               [--words "W..."]
#   scripts/float-exhaustive.sh --shortest [--range FIRST LAST] [--step N]
#
#   --shortest          instead: the trace log's float writer (native build),
#                       every pattern read back to the same bits with the
#                       fewest digits (a quarter of an hour on six cores)
#
#   --dll PATH          the DLL to check (default: the windows-x86 build's)
#   --range FIRST LAST  hexadecimal bit patterns, inclusive (default: all)
#   --step N            every N-th pattern only (a DLL that raises
#                       floating-point exceptions costs a trip through the
#                       exception handler for each, hours over every pattern)
#   --words "W..."      the control words (default: default 0x1332 0x027F
#                       0x007F 0x0F7F 0x077F; default is the process's own)
#   JOBS=N              build jobs and runs at a time (default: every core)
#
# The runs use a Wine prefix of their own, so the Wine tests can run beside
# them.
#
# Prints one line per control word and exits 1 when any value differed, a
# floating-point exception reached the host or a control word was changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

dll=""
range=(0 FFFFFFFF)
step=1
control_words=(default 0x1332 0x027F 0x007F 0x0F7F 0x077F)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
shortest=
while [ $# -gt 0 ]; do
  case "$1" in
  --shortest) shortest=1; shift ;;
  --dll) dll=$(realpath "$2"); shift 2 ;;
  --range) range=("$2" "$3"); shift 3 ;;
  --step) step=$2; shift 2 ;;
  --words) read -r -a control_words <<<"$2"; shift 2 ;;
  *) echo "float-exhaustive: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ -n "$shortest" ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$jobs" --target float_shortest_exhaustive >/dev/null
  exec "$root/build/native/tests/float_shortest/float_shortest_exhaustive" "${range[@]}" "$step" \
    "$jobs"
fi

cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -j "$jobs" --target Tessaron_DUT_Control float_exhaustive \
  float_recording_wlm >/dev/null
build=$root/build/windows-x86
[ -n "$dll" ] || dll=$build/Tessaron_DUT_Control.dll
prefix=$build/float-exhaustive-prefix
bash scripts/wine-run.sh init "$prefix"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
export WINEPREFIX=$prefix

work=$build/float-exhaustive
rm -rf "$work"
echo "float-exhaustive: $dll"
echo "float-exhaustive: patterns ${range[0]}..${range[1]} step $step, control words ${control_words[*]}, $jobs at a time"

run_one() {
  local word=$1 folder=$work/$1
  mkdir -p "$folder"
  cp "$build/tests/float_exhaustive/float_exhaustive.exe" "$dll" \
     "$build/tests/float_exhaustive/device/wlm.dll" "$folder/"
  (cd "$folder" && wine float_exhaustive.exe "$word" "${range[@]}" "$step" >result.txt 2>progress.txt) || true
}

wineserver -p >/dev/null 2>&1 || true # one server for every run
running=0
for word in "${control_words[@]}"; do
  run_one "$word" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true

status=0
for word in "${control_words[@]}"; do
  result=$work/$word/result.txt
  if [ ! -s "$result" ]; then
    echo "control word $word: no result (see $work/$word/progress.txt)"
    status=1
    continue
  fi
  cat "$result"
  grep -q 'rate wrong 0, power wrong 0 (0.000%), with a floating-point exception 0, control word changed 0' \
    "$result" || status=1
done
exit $status
