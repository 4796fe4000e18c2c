#!/usr/bin/env bash
# dut-host replay against logs of stations' sessions: each table row runs one
# replay and checks its exit status and the lines it must print.
#   replay-check.sh TABLE DATA_DIR WORK_DIR [--z-paths] [--crlf] -- HOST_COMMAND...
# TABLE is one of: round-trips, edited, unreadable, plan-out, lies, kills. With --z-paths
# the paths handed to the host are Z: paths (dut-host.exe under Wine); with
# --crlf the logs have CR LF line ends, as the DLL writes them (else LF, as
# the native build writes them).
set -u
table=$1
data=$2
source "$(dirname "$0")/test-lib.sh"
test_begin replay-check "$3" "--z-paths --crlf" "${@:4}"

# A copy of a data file in the work folder, with the line ends of the build.
copy() {
  if [ "$crlf" = 1 ]; then sed 's/$/\r/' "$data/$1" >"$work/$2"; else cp "$data/$1" "$work/$2"; fi
}
copy station.log station.log
copy rolled.log rolled.log
copy rolled.log.1 rolled.log.1
copy unattended.log unattended.log
# The tag of its one session.
unattended_tag=$(sed -n '1s/^[^ ]* \([^ ]*\) .*/\1/p' "$work/unattended.log" | tr -d '\r')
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
^  41 \| DUT_Start_Tx\(\) -> false  wlmTxPacketStart = 0  \(as expected\)
box \"Error\": Tessaron WLM API Error \(wlmTxPacketStart\)
MACAddress=\"001122334455\"  \(as expected\)
Num_Pkts=850  \(as expected\)" -- --no-waits --session $s1 "$station"
  run "lines of another process between this session's" 0 \
    "replayed 3 calls of session 5151.6770a1c0.1, 0 divergences
DUT_Set_Channel\(11\) -> true  \(as expected\)" -- --no-waits --session 5151.6770a1c0.1 "$station"
  run "a failed DUT_Open" 0 \
    "replayed 2 calls of session 4242.6770a1b3.2, 0 divergences
DUT_Open\(\) -> false  wlmApiInit = -1  \(as expected\)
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
^ 151 \| DUT_Get_Packet_Count\(&Num_Pkts\) -> true  Num_Pkts=250  \(as expected\)" -- \
    --no-waits --session 4242.6770a1b3.4 "$station"
  [ "$(grep -oE '^ 15[12] \|' "$work/last.txt" | tr -d ' |' | paste -sd,)" = 152,151 ] ||
    fail "the outer call (152) was not replayed before the one made inside it (151)"
  run "a rollover in the middle of a call, the new file first" 0 \
    "replayed 15 calls of session $s1, 0 divergences" -- --no-waits \
    "$(arg "$work/rolled.log")" "$(arg "$work/rolled.log.1")"
  run "a rollover in the middle of a call, the older file first" 0 \
    "replayed 15 calls of session $s1, 0 divergences" -- --no-waits \
    "$(arg "$work/rolled.log.1")" "$(arg "$work/rolled.log")"
  # The log written west of UTC: each time stamp at -05:00, the same instant;
  # then moved so that session 1 runs across the local midnight, and the
  # sessions after it begin on the next day.
  restamp "$work/station.log" -05:00 0 >"$work/west.log"
  run "a log written at -05:00" 0 "replayed 15 calls of session $s1, 0 divergences" -- \
    --no-waits --session $s1 "$(arg "$work/west.log")"
  restamp "$work/station.log" -05:00 $(((19 * 3600 + 44 * 60 + 58) * 1000 + 510)) >"$work/midnight.log"
  grep -q "^2026-12-25T23:59:59\.900-05:00 $s1 " "$work/midnight.log" &&
    grep -q "^2026-12-26T00:00:00\.[0-9]*-05:00 $s1 " "$work/midnight.log" ||
    fail "session 1 of midnight.log does not run across midnight"
  run "a session across midnight at -05:00" 0 "replayed 15 calls of session $s1, 0 divergences" -- \
    --no-waits --session $s1 "$(arg "$work/midnight.log")"
  run "the sessions across midnight at -05:00, listed" 2 "the files hold 5 sessions" -- \
    --no-waits "$(arg "$work/midnight.log")"
  [ "$(grep -oE '^  [0-9]+\.[0-9a-f]+\.[0-9]+  from' "$work/last.txt" | cut -d' ' -f3 | paste -sd,)" = \
    "$s1,5151.6770a1c0.1,4242.6770a1b3.2,4242.6770a1b3.3,4242.6770a1b3.4" ] ||
    fail "the sessions across midnight at -05:00 are not listed in time order"
  local output status
  output=$("${host[@]}" report "$(arg "$work/midnight.log")" 2>&1)
  status=$?
  printf '%s\n' "== report of midnight.log" "$output" >>"$work/output.txt"
  # Exit 1: sessions of it had a device failure.
  [ "$status" = 1 ] && grep -q '^floor: 5 sessions, 5 units, 3 with a device failure' <<<"${output//$'\r'/}" ||
    fail "report of the log across midnight at -05:00: exit status $status, or not its 5 sessions"
}

# restamp FILE OFFSET SHIFT_MS: FILE's lines with each time stamp written at
# the UTC offset OFFSET (+hh:mm or -hh:mm), its instant moved by SHIFT_MS.
restamp() {
  local file=$1 offset=$2 shift_ms=$3 times
  times=$(cut -c1-19,24-29 "$file" | date -f - +%s | paste -d ' ' - <(cut -c21-23 "$file") |
    awk -v d="$shift_ms" '{ t = $1 * 1000 + $2 + d; printf "%d %03d\n", (t - t % 1000) / 1000, t % 1000 }')
  paste -d '' \
    <(cut -d' ' -f1 <<<"$times" | sed 's/^/@/' |
      TZ="UTC$(tr '+-' '-+' <<<"$offset")" date -f - +%Y-%m-%dT%H:%M:%S.) \
    <(cut -d' ' -f2 <<<"$times" | sed "s/\$/$offset/") <(cut -c30- "$file")
}

# The lines of session 1, edited; the divergence must be named at the line
# the edited file holds the pattern at (its first line of session 1).
edited() {
  # name | sed edit of session 1's lines | pattern of the line named
  local rows=(
    "a success made a failure: named at its device line, not at the wait the log goes on to|s/ wlmChannelSet(6) = 1 / wlmChannelSet(6) = 0 /| 3 device wlmChannelSet\(6\) = 0 "
    "a failure made a success: named at its device line, not at the error box the log has|s/ = 0 \[/ = 1 [/| 8 device wlmTxPacketStart"
    "a failure of another status made a success|s/ = -5 \[/ = 1 [/| 9 device wlmTxPacketStart"
    "a success made a failure as the call's last step: named at its device line, not its call line|s/ wlmBandSet(2) = 1 / wlmBandSet(2) = -1 /| 2 device wlmBandSet\(2\) = -1 "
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
    "a malformed header line|/ $s1 - session host/s/host \"/host /|bad\.log:[0-9]+: expected session host and a quoted text"
    "a header line missing|/ $s1 - session setting RX_DELAY/d|its header has no RX_DELAY setting"
  )
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r name edit pattern <<<"$row"
    sed "$edit" "$work/station.log" >"$file"
    local session=$s1
    run "$name" 2 "$pattern" -- --no-waits --session $session "$(arg "$file")"
  done
  head -c -1 "$work/station.log" >"$file"
  run "a truncated last line" 2 "bad\.log:$last: the last line has no line end" -- \
    --no-waits --session 4242.6770a1b3.4 "$(arg "$file")"
  run "a truncated last line spoils only its own session" 0 \
    "replayed 4 calls of session 4242.6770a1b3.3, 0 divergences" -- \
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

# A session the plug-in logged unattended (format 3), edited: every line the
# desk reproduces is compared, so each edit must be a divergence named at
# the edited line (or, for a line removed, the line that took its place).
lies() {
  local u=$work/unattended.log tag=$unattended_tag
  # name | sed edit | pattern of the line named | exit status
  local rows=(
    "an unshown box changed|s/ unshown \"Error\" \"Tessaron WLM API Error (wlmTxPacketStart)\"/ unshown \"Error\" \"Tessaron WLM API Error (wlmTxStart)\"/| unshown \"Error\"|1"
    "an unshown box removed|/ unshown \"Error\"/d| 5 call DUT_Start_Tx|1"
    "an unshown box added|s/^\(.* 4 \)call DUT_Set_Packet_Length\(.*\)/\1unshown \"Error\" \"x\"\n&/| 4 unshown|1"
    "a wait made longer|s/ 3 wait 0 ms/ 3 wait 5 ms/| 3 wait 5 ms|1"
    "a text output removed|s/ MACAddress=\"025445535301\"//| 6 call DUT_Get_MAC_Address|1"
    "a float output changed|s/ Offset=1.25 / Offset=1.2500001 /| 8 call DUT_RSSI_Cal_Search|1"
    "the end line's calls changed|s/ 9 end calls 9 / 9 end calls 8 /| 9 end calls|1"
    "the end line's false results changed|s/ 9 end calls 9 false 2 / 9 end calls 9 false 3 /| 9 end calls|1"
    "the end line's device failures changed|s/ failed 1 unshown / failed 0 unshown /| 9 end calls|1"
    "the end line's unshown boxes changed|s/ unshown 1 \[/ unshown 2 [/| 9 end calls|1"
    "a device failure's status made a success in an unattended session|s/ 5 device \(.*\) = 0 \[/ 5 device \1 = 1 [/| 5 device wlmTxPacketStart|1"
    "two call lines swapped|/ 6 call DUT_Get_MAC_Address/{h;d}; / 7 call DUT_Get_Pwr_Cal_Sig_Type/G| 7 call DUT_Get_Pwr_Cal_Sig_Type|1"
    "a call's line moved after the next call began|/ 4 call DUT_Set_Packet_Length/{h;d}; / 5 unshown /{x;G}| 5 device wlmTxPacketStart|1"
  )
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r name edit pattern want <<<"$row"
    local file=$work/lie.log
    sed "$edit" "$u" >"$file"
    local line
    line=$(grep -n -- "$pattern" "$file" | head -1 | cut -d: -f1)
    [ -n "$line" ] || { fail "$name: the edit left no line matching $pattern"; continue; }
    run "$name" "$want" "^divergence at .*lie\.log:$line\$
^  log:  .* $tag 
^  desk: 
, 1 divergence\$" -- --no-waits "$(arg "$file")"
  done
  # Refused, the line named: a device line after its call line, a gap in
  # the call numbers.
  sed '/ 3 device wlmChannelSet(6)/{h;d}; / 3 call DUT_Set_Channel/G' "$u" >"$work/lie.log"
  run "a device line after its call line" 2 \
    "lie\.log:[0-9]+: a line of call 3 after its call line" -- --no-waits "$(arg "$work/lie.log")"
  sed '/ '"$tag"' 4 /d' "$u" >"$work/lie.log"
  run "a gap in the call numbers" 2 "call 4 is not in the files given, though call 5 is" -- \
    --no-waits "$(arg "$work/lie.log")"
  # The header's facts that change a run: warned of before the replay.
  sed 's/ version "0\.2\.1" / version "0.1.9" /' "$u" >"$work/lie.log"
  run "another plug-in version" 0 "warning: the station's plug-in was version 0\.1\.9
replayed 9 calls of session $tag, 0 divergences" -- --no-waits "$(arg "$work/lie.log")"
  sed 's/ simulator$/ device/; s/ simulator\r$/ device\r/' "$u" >"$work/lie.log"
  run "the device library, not the simulator" 0 "warning: the station ran on the device library
replayed 9 calls of session $tag, 0 divergences" -- --no-waits "$(arg "$work/lie.log")"
  # A debug session's trace box text edited, replayed with --debug: the
  # trace boxes are compared too.
  sed '/ 4242\.6770a1b3\.3 1 box "DUT_Open" "wlmApiInit()"/s/wlmApiInit()/wlmApiInit(1)/' \
    "$work/station.log" >"$work/lie.log"
  local box_line
  box_line=$(grep -n 'wlmApiInit(1)' "$work/lie.log" | cut -d: -f1)
  run "a trace box's text changed, replayed with --debug" 1 "^divergence at .*lie\.log:$box_line\$" -- \
    --no-waits --debug --session 4242.6770a1b3.3 "$(arg "$work/lie.log")"
  # The end line's length is the station's, not compared; nor are its
  # unshown boxes where the desk's debug mode adds its own.
  sed 's/ 9 end calls \(.*\) \[[0-9.]* ms\]/ 9 end calls \1 [987.65 ms]/' "$u" >"$work/lie.log"
  run "the end line's length changed" 0 "replayed 9 calls of session $tag, 0 divergences" -- \
    --no-waits "$(arg "$work/lie.log")"
  run "the unattended session replayed with --debug" 0 \
    "replayed 9 calls of session $tag, 0 divergences" -- --no-waits --debug "$(arg "$u")"
  # Boxes not shown are printed as such.
  run "the unattended session as it was" 0 "box not shown \(unattended\) \"Error\": \"Tessaron WLM API Error \(wlmTxPacketStart\)\"
replayed 9 calls of session $tag, 0 divergences" -- --no-waits "$(arg "$u")"
}

# A session the log ends inside, as a kill leaves it: cut after each row's
# line, it replays up to its last call that returned.
kills() {
  local u=$work/unattended.log tag=$unattended_tag
  # name | last line kept (a pattern) | status | what the replay must show
  local rows=(
    "killed inside DUT_Open|1 device wlmSelectInterface|2|killed inside its DUT_Open"
    "killed before any line of DUT_Open|session setting LOG_FILE|2|killed inside its DUT_Open"
    "killed inside a call|5 unshown|0|replayed 4 calls of session $tag up to the end of its log at .*kill\.log:[0-9]+ \(no DUT_Close\), 0 divergences"
    "killed between calls|6 call DUT_Get_MAC_Address|0|replayed 6 calls of session $tag up to the end of its log at .*kill\.log:[0-9]+ \(no DUT_Close\), 0 divergences"
    "killed inside DUT_Close|9 end calls|0|replayed 8 calls of session $tag up to the end of its log"
  )
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r name pattern want shows <<<"$row"
    local keep
    keep=$(grep -n -- "$pattern" "$u" | head -1 | cut -d: -f1)
    head -n "$keep" "$u" >"$work/kill.log"
    run "$name" "$want" "$shows" -- --no-waits "$(arg "$work/kill.log")"
  done
  head -n "$(grep -n ' 5 unshown' "$u" | cut -d: -f1)" "$u" >"$work/kill.log"
  run "the call the log ends inside is printed, not made" 0 \
    "^call 5 never returned \(the log ends inside it\); not made
^  .*kill\.log:[0-9]+: .* 5 device wlmTxPacketStart" -- --no-waits "$(arg "$work/kill.log")"
  # A rollover inside DUT_Open: its first lines in .1, the rest after a
  # continued header; given in either order.
  local split
  split=$(grep -n ' 1 device wlmMinPowerConsumption' "$u" | cut -d: -f1)
  head -n "$split" "$u" >"$work/roll.log.1"
  {
    sed -n '1,15p' "$u" | sed 's/ session file first/ session file continued/'
    tail -n "+$((split + 1))" "$u"
  } >"$work/roll.log"
  run "a rollover inside DUT_Open, the newer file first" 0 \
    "replayed 9 calls of session $tag, 0 divergences" -- --no-waits "$(arg "$work/roll.log")" \
    "$(arg "$work/roll.log.1")"
  run "a rollover inside DUT_Open, the older file first" 0 \
    "replayed 9 calls of session $tag, 0 divergences" -- --no-waits "$(arg "$work/roll.log.1")" \
    "$(arg "$work/roll.log")"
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
  # The plan's settings: the delays 0 with --no-waits, else the logged ones
  # (a session of short waits, so that the desk's own are short too).
  sed 's/ setting CHANNEL_SETTLING_DELAY 0/ setting CHANNEL_SETTLING_DELAY 7/; s/ 3 wait 0 ms/ 3 wait 7 ms/' \
    "$work/unattended.log" >"$work/waits.log"
  local waits
  for waits in --no-waits ""; do
    local plan=$work/waits${waits}.plan
    # shellcheck disable=SC2086 # no word, or one
    run "--plan-out ${waits:-with the logged waits}" 0 "0 divergences" -- $waits \
      --plan-out "$(arg "$plan")" "$(arg "$work/waits.log")"
    local want=7
    [ -n "$waits" ] && want=0
    tr -d '\r' <"${plan%.plan}-settings.txt" | grep -qx "CHANNEL_SETTLING_DELAY,$want" ||
      fail "--plan-out ${waits}: the plan's settings do not have CHANNEL_SETTLING_DELAY,$want"
  done
}

case "$table" in
  round-trips) round_trips ;;
  edited) edited ;;
  unreadable) unreadable ;;
  plan-out) plan_out ;;
  lies) lies ;;
  kills) kills ;;
  *) fail "unknown table $table" ;;
esac
cat "$work/output.txt"
[ "$ok" = 1 ]
