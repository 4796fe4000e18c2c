#!/usr/bin/env bash
# The trace log's cost under Wine: bench/log-cost.plan (3,003 calls, waits
# 0, debug off) run by dut-host.exe of the windows-x86 build, without the log
# and with it, turn about, each the best of RUNS runs (default 3); prints the
# times on dut-host's own clock of the calls (its `== N calls, ... N ms`
# line) and their ratio, then the whole processes' times and theirs. Then the same calls inside one process
# without dut-host (bench/log_cost_calls.cpp), where the log's own cost shows
# apart from the host's, and what each part of a logged line costs alone
# (bench/log_cost_parts.cpp). The runs use a Wine prefix of their own.
#
#   bash bench/log-cost.sh [RUNS [BUILD]]
#
# BUILD is the windows-x86 build folder to measure (default: this tree's);
# the runs always work in this tree's build/windows-x86/log-cost.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-3}
build=$(realpath "${2:-$root/build/windows-x86}")

[ -x "$build/dut-host.exe" ] || {
  echo "log-cost: build the windows-x86 preset first" >&2
  exit 2
}
work=$root/build/windows-x86/log-cost
mkdir -p "$work"
prefix=$work/wine-prefix
bash scripts/wine-run.sh init "$prefix" >/dev/null
rm -rf "$work/run"
mkdir -p "$work/run/sim"
cp "$build/dut-host.exe" "$build/Tessaron_DUT_Control.dll" "$work/run/"
cp "$build/sim/wlm.dll" "$work/run/sim/"
cp bench/log-cost.plan "$work/run/"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32 WINEPREFIX=$prefix

# One run of the plan with the settings file `settings`: the whole process's
# time and dut-host's own clock of the calls (its `== N calls, ... N ms`
# line), in milliseconds.
plan_ms() {
  local settings=$1
  printf '%b' "$settings" >"$work/run/log-cost-settings.txt"
  rm -f "$work/run/station.log" "$work/run/station.log."*
  (cd "$work/run" && xvfb-run -a bash -c '
      start=$(date +%s%N)
      wine dut-host.exe --auto-ok run log-cost.plan >host-out.txt
      status=$?
      end=$(date +%s%N)
      wineserver -k >/dev/null 2>&1; wineserver -w
      [ $status -eq 0 ] || exit $status
      calls=$(sed -n "s/^== .*, \([0-9.]*\) ms\r*$/\1/p" host-out.txt | tail -1)
      [ -n "$calls" ] || { echo "log-cost: no summary line from dut-host" >&2; exit 2; }
      echo $(( (end - start) / 1000000 )) "$calls"')
}

# The smaller of two numbers (decimals allowed); the first when $1 is empty.
least() {
  if [ -z "$1" ]; then echo "$2"; else awk -v a="$1" -v b="$2" 'BEGIN { print (b < a ? b : a) }'; fi
}

fast='DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,0\r\n'
# A run that only starts Wine and dut-host: its time is taken off both
# whole-process times.
empty_ms=$(printf 'DUT_Close => true\n' >"$work/run/empty.plan"; cd "$work/run" && xvfb-run -a bash -c '
  start=$(date +%s%N); wine dut-host.exe --auto-ok run empty.plan >/dev/null; end=$(date +%s%N)
  wineserver -k >/dev/null 2>&1; wineserver -w; echo $(( (end - start) / 1000000 ))')
# Turn about, so that a machine busy with other work slows both alike; the
# best run of each counts.
without= with= calls_without= calls_with=
for _ in $(seq "$runs"); do
  read -r ms calls < <(plan_ms "$fast")
  without=$(least "$without" "$ms")
  calls_without=$(least "$calls_without" "$calls")
  read -r ms calls < <(plan_ms "${fast}LOG_FILE,station.log\r\n")
  with=$(least "$with" "$ms")
  calls_with=$(least "$calls_with" "$calls")
done
lines=$(cat "$work/run/station.log"* | wc -l)
without=$((without - empty_ms))
with=$((with - empty_ms))
echo "on dut-host's clock of the calls (best of $runs):"
echo "  without the log: ${calls_without} ms"
echo "  with the log:    ${calls_with} ms (${lines} lines)"
awk -v a="$calls_with" -v b="$calls_without" 'BEGIN { printf "  ratio: %.2f\n", a / b }'
echo "whole processes, start-up of wine and dut-host.exe (${empty_ms} ms) taken off:"
echo "  without the log: ${without} ms"
echo "  with the log:    ${with} ms"
awk -v a="$with" -v b="$without" 'BEGIN { printf "  ratio: %.2f\n", a / b }'

# The in-process run finds the simulator beside the plug-in, in a folder of
# its own.
rm -rf "$work/calls"
mkdir -p "$work/calls"
cp "$build/Tessaron_DUT_Control.dll" "$build/sim/wlm.dll" "$work/calls/"
i686-w64-mingw32-g++ -O2 -static -I"$root/include" bench/log_cost_calls.cpp \
  -o "$work/calls/log_cost_calls.exe"
i686-w64-mingw32-g++ -O2 -static bench/log_cost_parts.cpp -o "$work/calls/log_cost_parts.exe"
(cd "$work/calls" && xvfb-run -a bash -c 'wine log_cost_calls.exe && wine log_cost_parts.exe
  status=$?; wineserver -k >/dev/null 2>&1; wineserver -w; exit $status')
