#!/usr/bin/env bash
# dut-host report's cost on a floor's worth of logs: about 1 GiB of trace
# logs (SESSIONS sessions, default 100,000, over 8 stations, each a log and
# its .1; two sessions per serial number, on two stations), timed against `wc -l` on the same files in the same run, each the
# best of RUNS runs (default 3) with the files in the page cache; and the
# report's peak resident memory (/usr/bin/time -v).
#
#   bash bench/report.sh [RUNS [BUILD]]
#
# The logs are two sessions the plug-in writes through dut-host and the
# simulator (one passing, one with a failing device call, taken by one session
# in seven), copied with a tag,
# a serial number, a station and a time of their own per session. Goals: the
# time ratio at most 3, the memory at most 64 MiB for 100,000 sessions; exit
# 1 when one is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-3}
build=$(realpath "${2:-$root/build/native}")
sessions=${SESSIONS:-100000}
stations=8
[ -x "$build/dut-host" ] || {
  echo "report bench: build the native preset first" >&2
  exit 2
}
[ -x /usr/bin/time ] || {
  echo "report bench: /usr/bin/time (Debian's time) is needed for the peak memory" >&2
  exit 2
}
work=$build/report-bench
rm -rf "$work"
mkdir -p "$work/template" "$work/floor"

# The template: two sessions of a unit's test, about 100 lines each.
cd "$work/template"
printf 'TX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_SERIAL,TRUE\nLOG_FILE,%s\n' \
  "$work/template/station.log" >settings.txt
test_body='DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
DUT_Set_Serial_Number "SN-TEMPLATE"
DUT_Get_MAC_Address => true
for C in 1, 6, 11
DUT_Set_Channel $C => true
DUT_Set_Data_Rate 54.0 => true
DUT_Set_Power_Level 5.5 => true
DUT_Set_Packet_Length 1024 => true
DUT_Start_Tx => true
DUT_Stop_Tx => true
DUT_Set_Rx_MAC_Filter "00904c1a2b3c" => true
DUT_Start_Rx => true
DUT_Get_Packet_Count => true
DUT_Stop_Rx => true
end'
printf '%s\nDUT_Close => true\n' "$test_body" >pass.plan
printf '%s\nsim fail wlmTxPacketStart once\nDUT_Start_Tx => false\nDUT_Close => true\n' \
  "$test_body" >fail.plan
"$build/dut-host" run pass.plan fail.plan >run.txt 2>&1 || {
  echo "report bench: the template's run failed: $(tail -3 run.txt)" >&2
  exit 2
}

# The floor: session i on station i % 8, one in ten failing; the older half
# of each station's sessions in its .1. Every line keeps its kind and body;
# its time, tag, station and serial are the session's own.
cd "$work/floor"
for s in $(seq 0 $((stations - 1))); do mkdir -p "LINE-$s"; done
awk -v sessions="$sessions" -v stations="$stations" '
  {
    if (!($2 in seen))
      seen[$2] = ++count
    which = seen[$2]
    line[which, ++lines[which]] = substr($0, length($1) + length($2) + 3)
  }
  END {
    for (i = 0; i < sessions; ++i) {
      s = i % stations; nth = int(i / stations); per = int(sessions / stations)
      file = sprintf("LINE-%d/station.log%s", s, nth < per / 2 ? ".1" : "")
      t = 9 * i + s   # seconds into the month
      day = 1 + int(t / 86400); rest = t % 86400
      time = sprintf("2026-12-%02dT%02d:%02d:%02d.%03d+01:00", day, int(rest / 3600),
                     int(rest % 3600 / 60), rest % 60, i % 1000)
      tag = sprintf("%d.%08x.%d", 1000 + s, 1798000000 + nth, 1)
      which = i % 7 == 0 ? 2 : 1
      for (n = 1; n <= lines[which]; ++n) {
        body = line[which, n]
        if (body ~ /^- session station /) body = "- session station \"LINE-" s "\""
        else if (body ~ / call DUT_Set_Serial_Number\(/)
          sub(/\(.*\) ->/, "(\"SN-" int(i / 2) "\") ->", body)
        print time " " tag " " body > file
      }
    }
  }' "$work/template/station.log"
files=(LINE-*/station.log LINE-*/station.log.1)
bytes=$(cat "${files[@]}" | wc -c)
cat "${files[@]}" >/dev/null # into the page cache

best() { sort -n | head -1; }
wc_s=()
report_s=()
peak_kib=0
for _ in $(seq 1 "$runs"); do
  wc_s+=("$( { /usr/bin/time -f %e wc -l "${files[@]}" >/dev/null; } 2>&1)")
  /usr/bin/time -v "$build/dut-host" report --json "${files[@]}" >"$work/report.jsonl" \
    2>"$work/report-time.txt" || true
  report_s+=("$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/report-time.txt" |
    awk -F: '{ print ($1 * 60) + $2 }')")
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/report-time.txt")
  [ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
done
wc_best=$(printf '%s\n' "${wc_s[@]}" | best)
report_best=$(printf '%s\n' "${report_s[@]}" | best)
floor=$(tail -1 "$work/report.jsonl")
read -r ratio ok_ratio < <(awk -v r="$report_best" -v w="$wc_best" \
  'BEGIN { ratio = w > 0 ? r / w : 0; printf "%.2f %d\n", ratio, ratio <= 3 }')
mib=$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k / 1024 }')
ok_memory=$(awk -v k="$peak_kib" -v n="$sessions" 'BEGIN { print (k / 1024 <= 64 * n / 100000) ? 1 : 0 }')
echo "report bench: $sessions sessions, ${#files[@]} files, $((bytes / 1048576)) MiB, $(cat "${files[@]}" | wc -l) lines"
echo "  wc -l:                 ${wc_best} s (best of $runs)"
echo "  dut-host report --json: ${report_best} s (best of $runs), ${ratio} times wc -l (goal <= 3)"
echo "  peak resident memory:  ${mib} MiB (goal <= 64 MiB for 100,000 sessions)"
echo "  floor: ${floor:0:200}"
[ "$ok_ratio" = 1 ] && [ "$ok_memory" = 1 ]
