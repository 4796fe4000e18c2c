#!/usr/bin/env bash
# dut-host replay at scale, natively (build/native):
#  1. the session list over SESSIONS sessions (default 20,000) in one log:
#     the time of `dut-host replay LOG` listing them (it exits 2: no session
#     chosen);
#  2. one session of about MB megabytes (default 166) replayed: its time and
#     peak resident memory (/usr/bin/time -v), beside a small session's peak.
# The logs are written by this script in the log's grammar (format 3): each
# session a header and a few calls, the big one DUT_Set_Channel calls with
# their device call and wait. Prints the figures; nothing is asserted.
#
#   bash bench/replay-scale.sh [SESSIONS [MB]]
set -euo pipefail
cd "$(dirname "$0")/.."
sessions=${1:-20000}
megabytes=${2:-166}
host=$PWD/build/native/dut-host
[ -x "$host" ] || { echo "replay-scale: build the native preset first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "replay-scale: needs /usr/bin/time (package time)" >&2; exit 2; }
work=$PWD/build/native/replay-scale
rm -rf "$work"
mkdir -p "$work"

# header TAG TIME: a session's header lines.
header() {
  local tag=$1 t=$2
  printf '%s %s - session format 3\n' "$t" "$tag"
  printf '%s %s - session file first\n' "$t" "$tag"
  printf '%s %s - session plugin "Tessaron_DUT_Control.dll" version "0.2.1" info "Tessaron" "40731" "0.02"\n' "$t" "$tag"
  printf '%s %s - session host "dut-host" pid 1\n' "$t" "$tag"
  printf '%s %s - session station "BENCH"\n' "$t" "$tag"
  printf '%s %s - session device "libwlm.so" simulator\n' "$t" "$tag"
  printf '%s %s - session settings "settings.txt" read\n' "$t" "$tag"
  local key
  for key in "DEBUG false" "TX_DELAY 0" "RX_DELAY 0" "CHANNEL_SETTLING_DELAY 0" "UNATTENDED false" \
    "LOG_SERIAL true" "LOG_KEEP 1" 'LOG_FILE "station.log"'; do
    printf '%s %s - session setting %s\n' "$t" "$tag" "$key"
  done
}

open_lines() {
  local tag=$1 t=$2
  printf '%s %s 1 device wlmApiInit() = 1 [0.01 ms]\n' "$t" "$tag"
  printf '%s %s 1 device wlmSelectInterface(0, NULL, 0, 2) = 1 [0.01 ms]\n' "$t" "$tag"
  printf '%s %s 1 device wlmMinPowerConsumption(0) = 1 [0.01 ms]\n' "$t" "$tag"
  printf '%s %s 1 device wlmMacAddrGet(macAddr, 20) -> "02:54:45:53:53:01" = 1 [0.01 ms]\n' "$t" "$tag"
  printf '%s %s 1 call DUT_Open() -> true [0.10 ms]\n' "$t" "$tag"
}

# 1. Many sessions, their times not in the order of their tags.
list_log=$work/sessions.log
awk -v n="$sessions" 'BEGIN {
  for (s = 1; s <= n; ++s) {
    tag = s ".6b36e000." ((s * 7919) % n + 1)
    t = sprintf("2026-12-31T%02d:%02d:%02d.%03d+00:00", int(s / 3600) % 24, int(s / 60) % 60, s % 60, s % 1000)
    print t " " tag " - session format 3"
    print t " " tag " - session file first"
    print t " " tag " - session station \"BENCH\""
    print t " " tag " 1 call DUT_Open() -> true [0.10 ms]"
    print t " " tag " 2 call DUT_Set_Serial_Number(\"SN" s "\") -> false [0.01 ms]"
    print t " " tag " 3 device wlmChannelSet(6) = " (s % 50 == 0 ? -7 : 1) " [0.01 ms]"
    print t " " tag " 3 call DUT_Set_Channel(6) -> " (s % 50 == 0 ? "false" : "true") " [0.05 ms]"
    print t " " tag " 4 end calls 4 false 1 failed 0 unshown 0 [0.20 ms]"
    print t " " tag " 4 call DUT_Close() -> true [0.05 ms]"
  }
}' >"$list_log"
echo "session list: $sessions sessions, $(du -h "$list_log" | cut -f1) ($list_log)"
start=$(date +%s.%N)
"$host" replay "$list_log" >/dev/null 2>"$work/list.txt" || true
end=$(date +%s.%N)
echo "  dut-host replay LOG (the list): $(echo "$end - $start" | bc) s, $(grep -c '  from ' "$work/list.txt") sessions listed"

# 2. One big session.
big_log=$work/big.log
t=2026-12-31T10:00:00.000+00:00
tag=4242.6b36e000.1
{
  header "$tag" "$t"
  open_lines "$tag" "$t"
} >"$big_log"
target=$((megabytes * 1000 * 1000))
awk -v tag="$tag" -v t="$t" -v target="$target" -v have="$(stat -c %s "$big_log")" 'BEGIN {
  seq = 2
  while (have < target) {
    a = t " " tag " " seq " device wlmChannelSet(6) = 1 [0.01 ms]"
    b = t " " tag " " seq " wait 0 ms"
    c = t " " tag " " seq " call DUT_Set_Channel(6) -> true [0.05 ms]"
    print a; print b; print c
    have += length(a) + length(b) + length(c) + 3
    ++seq
  }
  print t " " tag " " seq " device wlmEnableAdapterUp(0) = 1 [0.01 ms]"
  print t " " tag " " seq " device wlmApiCleanup() = 1 [0.01 ms]"
  print t " " tag " " seq " end calls " seq " false 0 failed 0 unshown 0 [1.00 ms]"
  print t " " tag " " seq " call DUT_Close() -> true [0.05 ms]"
}' >>"$big_log"
small_log=$work/small.log
head -n 200 "$big_log" | awk -v tag="$tag" '{ print } END {}' >"$small_log"
calls=$(grep -c ' call ' "$big_log")
echo "one session: $calls calls, $(du -h "$big_log" | cut -f1) ($big_log)"
measure() {
  local name=$1 log=$2
  /usr/bin/time -v "$host" replay --no-waits "$log" >"$work/$name.out" 2>"$work/$name.time" || true
  local rss wall
  rss=$(sed -n 's/^\tMaximum resident set size (kbytes): //p' "$work/$name.time")
  wall=$(sed -n 's/^\tElapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/$name.time")
  echo "  $name: $(grep -E '^replayed' "$work/$name.out" | tail -1); peak resident $((rss / 1024)) MiB; $wall"
}
measure small "$small_log"
measure big "$big_log"
