#!/usr/bin/env bash
# dut-host replay against logs of stations' sessions: each table row runs one
# replay and checks its exit status and the lines it must print.
#   replay-check.sh TABLE DATA_DIR WORK_DIR [--z-paths] [--crlf] -- HOST_COMMAND...
# TABLE is one of: round-trips, edited, unreadable, plan-out. With --z-paths
# the paths handed to the host are Z: paths (dut-host.exe under Wine); with
# --crlf the logs have CR LF line ends, as the DLL writes them (else LF, as
# the native build writes them).
set -u
table=$1
data=$2
work=$3
shift 3
z_paths=0
crlf=0
while [ "$1" != -- ]; do
  case "$1" in
    --z-paths) z_paths=1 ;;
    --crlf) crlf=1 ;;
    *) echo "replay-check: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
shift # --
host=("$@")
rm -rf "$work"
mkdir -p "$work"
ok=1
fail() { echo "replay-check: $*" >&2; ok=0; }

# A path as the host program takes it.
arg() { if [ "$z_paths" = 1 ]; then printf 'Z:%s' "$1"; else printf '%s' "$1"; fi; }

# A copy of a data file in the work folder, with the line ends of the build.
copy() {
  if [ "$crlf" = 1 ]; then sed 's/$/\r/' "$data/$1" >"$work/$2"; else cp "$data/$1" "$work/$2"; fi
}
copy station.log station.log
copy rolled.log rolled.log
copy rolled.log.1 rolled.log.1
# Logs the plug-in wrote, each with its build's line ends.
cp "$data/native.log" "$data/dll.log" "$work/"

# run NAME STATUS PATTERNS -- ARGS...: one replay; PATTERNS (grep -E, one a
# line) must each match a line of its output.
run() {
  local name=$1 want=$2 patterns=$3
  shift 4
  local output status
  output=$("${host[@]}" replay "$@" 2>&1)
  status=$?
  output=${output//$'\r'/}
  printf '%s\n' "== $name" "$output" >>"$work/output.txt"
  printf '%s\n' "$output" >"$work/last.txt"
  [ "$status" = "$want" ] || fail "$name: exit status $status, expected $want"
  while IFS= read -r pattern; do
    [ -z "$pattern" ] && continue
    grep -qE -- "$pattern" <<<"$output" || fail "$name: no line matches: $pattern"
  done <<<"$patterns"
}

s1=4242.6770a1b3.1
station=$(arg "$work/station.log")

round_trips() {
  # name | session | files | what the replay must show besides its summary
  run "injected failures of two statuses, a changed MAC, a growing count" 0 \
    "replayed 15 calls of session $s1, 0 divergences
^  41 \| DUT_Start_Tx\(\) -> false  \(as expected\)
box \"Error\": Tessaron WLM API Error \(wlmTxPacketStart\)
MACAddress=\"001122334455\"  \(as expected\)
Num_Pkts=850  \(as expected\)" -- --no-waits --session $s1 "$station"
  run "lines of another process between this session's" 0 \
    "replayed 3 calls of session 5151.6770a1c0.1, 0 divergences
DUT_Set_Channel\(11\) -> true  \(as expected\)" -- --no-waits --session 5151.6770a1c0.1 "$station"
  run "a failed DUT_Open" 0 \
    "replayed 2 calls of session 4242.6770a1b3.2, 0 divergences
DUT_Open\(\) -> false  \(as expected\)
box \"Error\": Tessaron WLM API Error \(wlmApiInit\)" -- --no-waits --session 4242.6770a1b3.2 "$station"
  run "debug on at the station: the trace boxes compared" 0 \
    "replayed 4 calls of session 4242.6770a1b3.3, 0 divergences
box \"DUT_Open\": wlmMacAddrGet\(\)
Ethernet MAC Address: 02:54:45:53:53:01" -- --no-waits --session 4242.6770a1b3.3 "$station"
  run "debug on at the desk only: the trace boxes shown" 0 \
    "replayed 15 calls of session $s1, 0 divergences
box \"DUT_Set_Channel\": wlmChannelSet\(\)" -- --no-waits --debug --session $s1 "$station"
  run "a log the native build wrote (LF)" 0 \
    "replayed 11 calls of session [0-9.a-f]+, 0 divergences
DUT_Set_Data_Rate\(1e\+30\) -> true
DUT_Set_Power_Level\(nan\) -> true
SupportFlags=\[0, 0, 0, 0, 0, 0, 1, 0, 1\]" -- --no-waits "$(arg "$work/native.log")"
  run "a log the DLL wrote (CR LF)" 0 \
    "replayed 12 calls of session [0-9.a-f]+, 0 divergences
box \"Error\": Tessaron WLM API Error \(wlmChannelSet\)" -- --no-waits "$(arg "$work/dll.log")"
  run "a call made from inside another's box, replayed in its number's place" 0 \
    "replayed 4 calls of session 4242.6770a1b3.4, 0 divergences
^ 150 \| DUT_Get_Packet_Count\(&Num_Pkts\) -> true  Num_Pkts=250  \(as expected\)" -- \
    --no-waits --session 4242.6770a1b3.4 "$station"
  [ "$(grep -oE '^ 15[01] \|' "$work/last.txt" | tr -d ' |' | paste -sd,)" = 151,150 ] ||
    fail "the outer call (151) was not replayed before the one made inside it (150)"
  run "a rollover in the middle of a call, the new file first" 0 \
    "replayed 15 calls of session $s1, 0 divergences" -- --no-waits \
    "$(arg "$work/rolled.log")" "$(arg "$work/rolled.log.1")"
  run "a rollover in the middle of a call, the older file first" 0 \
    "replayed 15 calls of session $s1, 0 divergences" -- --no-waits \
    "$(arg "$work/rolled.log.1")" "$(arg "$work/rolled.log")"
}

# The lines of session 1, edited; the divergence must be named at the line
# the edited file holds the pattern at (its first line of session 1).
edited() {
  # name | sed edit of session 1's lines | pattern of the line named
  local rows=(
    "a changed status: the error box the log does not have|s/ wlmChannelSet(6) = 1 / wlmChannelSet(6) = 0 /|call DUT_Set_Channel\(6\)"
    "a changed failing status: no error box where the log has one|s/ = 0 \[/ = 1 [/|box \"Error\""
    "a device call removed|/ device wlmBandSet(2) = 1/d|call DUT_Set_WLAN_Std"
    "a device call added|s/^\(.* 2 device \)wlmBandSet(2) = 1\(.*\)/&\n\1wlmChannelSet(1) = 1\2/|device wlmChannelSet\(1\)"
    "a changed argument of a device call|s/wlmTxPowerSet(5500)/wlmTxPowerSet(5000)/|wlmTxPowerSet"
    "a changed argument of an exported call|s/DUT_Set_Channel(6) -> true/DUT_Set_Channel(7) -> true/|device wlmChannelSet"
    "a changed result|s/DUT_Set_Packet_Length(1024) -> true/DUT_Set_Packet_Length(1024) -> false/|DUT_Set_Packet_Length"
    "a changed output|s/Num_Pkts=850/Num_Pkts=851/|Num_Pkts=851"
    "a changed MAC from the device: the host sees another|s/-> \"00:11:22:33:44:55\"/-> \"00:11:22:33:44:66\"/|call DUT_Get_MAC_Address"
    "a changed packet count from the device|s/-> 1850 = 1/-> 1851 = 1/|Num_Pkts=850"
    "the error box before its device call|/ 8 device wlmTxPacketStart/{h;d}; / 8 box \"Error\"/G|8 box \"Error\""
    "an output the desk writes and the log lacks|s/ Num_Pkts=250 \[/ [/|call DUT_Get_Packet_Count\(&Num_Pkts\) -> true \["
  )
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r name edit pattern <<<"$row"
    local file=$work/edited.log
    sed "/ $s1 /{
$edit
}" "$work/station.log" >"$file"
    local line
    line=$(grep -n " $s1 " "$file" | grep -E -- "$pattern" | head -1 | cut -d: -f1)
    [ -n "$line" ] || { fail "$name: the edit left no line matching $pattern"; continue; }
    run "$name" 1 "^divergence at .*edited\.log:$line\$
^  log:  .* $s1 
^  desk: 
replayed [0-9]+ calls of session $s1, 1 divergence\$" -- --no-waits --session $s1 "$(arg "$file")"
  done
}

# Logs that cannot be replayed exactly: exit 2, the file and line named.
unreadable() {
  local file=$work/bad.log
  local last
  last=$(wc -l <"$work/station.log")
  # name | sed edit of the whole file (or a command) | what the error names
  local rows=(
    "a cut line|3s/\r\?\$/.../|bad\.log:3: a cut line"
    "an unknown format version|1s/session format 2/session format 4/|bad\.log:1: log format version '4' is not known"
    "a malformed time|5s/^2026-12-25T/2026-12-25 /|bad\.log:5: the time"
    "a malformed tag|5s/ 4242\.6770a1b3\.1 / 4242.6770A1B3.1 /|bad\.log:5: the session tag"
    "a malformed device call|/ $s1 3 device/s/wlmChannelSet(6)/wlmChannelSet(6/|bad\.log:[0-9]+: device call: expected"
    "an unknown device function|/ $s1 3 device/s/wlmChannelSet(6)/wlmChannelSetX(6)/|bad\.log:[0-9]+: device call: expected one of the device library's functions"
    "a float of another form|s/DUT_Set_Data_Rate(54.0)/DUT_Set_Data_Rate(54)/|bad\.log:[0-9]+: argument 1 \(Data_Rate\) of DUT_Set_Data_Rate: expected a float"
    "an unknown kind of line|/ $s1 3 wait/s/ wait / pause /|bad\.log:[0-9]+: unknown kind of line 'pause'"
    "a duration missing|/ $s1 2 call/s/ \[0\.05 ms\]//|bad\.log:[0-9]+: expected the duration"
    "an unknown setting value|/ $s1 - session setting DEBUG/s/false/maybe/|bad\.log:[0-9]+: the setting DEBUG has the value 'maybe'"
    "a device call with a cut text|/ $s1 10 device wlmMacAddrSet/s/(\"00:90:4C:1A:2B:3C\")/(\"0123456789012345678901234567890123456789012345678901234567890123\"...)/|bad\.log:[0-9]+: a device call with a cut text"
    "a call that never returned|/ 5151\.6770a1c0\.1 3 call/d|call 3 never returned \(its steps begin at .*bad\.log:[0-9]+"
    "a malformed header line|/ $s1 - session host/s/host \"/host /|bad\.log:[0-9]+: expected session host and a quoted text"
    "a header line missing|/ $s1 - session setting RX_DELAY/d|its header has no RX_DELAY setting"
  )
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r name edit pattern <<<"$row"
    sed "$edit" "$work/station.log" >"$file"
    local session=$s1
    [[ $name == *"never returned"* ]] && session=5151.6770a1c0.1
    run "$name" 2 "$pattern" -- --no-waits --session $session "$(arg "$file")"
  done
  head -c -1 "$work/station.log" >"$file"
  run "a truncated last line" 2 "bad\.log:$last: the last line has no line end" -- \
    --no-waits --session 4242.6770a1b3.3 "$(arg "$file")"
  run "its DUT_Open rolled out of the files given" 2 \
    "cannot replay: session $s1: its DUT_Open \(call 1\) to call 9 is not in the files given" -- \
    --no-waits "$(arg "$work/rolled.log")"
  run "several sessions and none chosen" 2 "the files hold 5 sessions; choose one with --session TAG:
^  5151\.6770a1c0\.1  from " -- --no-waits "$station"
  run "a session not in the files" 2 "no session 1\.6770a1b3\.1 in the files given" -- \
    --no-waits --session 1.6770a1b3.1 "$station"
  run "the desk's log into a file being replayed" 2 "would write into" -- \
    --no-waits --session $s1 --log "$station" "$station"
  run "the desk's log rolling over onto a file being replayed" 2 "would write into" -- \
    --no-waits --log "$(arg "$work/rolled.log")" "$(arg "$work/rolled.log.1")"
}

# The session written as a plan, which runs as the replay did.
plan_out() {
  run "--plan-out" 0 "replayed 15 calls of session $s1, 0 divergences" -- --no-waits \
    --session $s1 --plan-out "$(arg "$work/session.plan")" "$station"
  local output
  output=$("${host[@]}" run "$(arg "$work/session.plan")" 2>&1)
  local status=$?
  output=${output//$'\r'/}
  printf '%s\n' "== the plan" "$output" >>"$work/output.txt"
  [ "$status" = 0 ] || fail "the plan: exit status $status"
  grep -qE '^== 16 calls, 2 returned false, 0 unmet expectations' <<<"$output" ||
    fail "the plan made other calls or missed its expectations"
  grep -q '^sim fail wlmTxPacketStart=-5 once$' "$work/session.plan" ||
    fail "the plan lacks the injected status -5"
}

case "$table" in
  round-trips) round_trips ;;
  edited) edited ;;
  unreadable) unreadable ;;
  plan-out) plan_out ;;
  *) fail "unknown table $table" ;;
esac
cat "$work/output.txt"
[ "$ok" = 1 ]
