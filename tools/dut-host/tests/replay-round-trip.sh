#!/usr/bin/env bash
# Station to desk and back through the real plug-in: each row runs a plan
# with the trace log on (the station), then replays the log (the desk) with
# the desk's own log on, then replays that log. Each replay must end with 0
# divergences, and show the very calls, results, outputs and boxes the
# station's run showed.
#   replay-round-trip.sh WORK_DIR ROWS [--z-paths] -- HOST_COMMAND...
# ROWS: "all", or the names of rows joined by commas (two_processes: two
# stations on one log at once). With --z-paths the paths handed to the host
# are Z: paths (dut-host.exe under Wine).
set -u
wanted=$2
source "$(dirname "$0")/test-lib.sh"
test_begin replay-round-trip "$1" --z-paths "${@:3}"

# The calls and boxes of a run's text output, from its DUT_Open on: line
# numbers, verdicts and durations left out, and the replay's statuses of the
# failed device calls after a false result.
calls_and_boxes() {
  tr -d '\r' | sed -n '/^ *[0-9]* | DUT_Open()/,$p' |
    grep -E '^ *[0-9]+ \| (DUT|DLL)_|^ +\|   ' |
    sed -E 's/^ *[0-9]+ \| //; s/^ +\|//; s/  (\(as expected\)|UNMET: .*)  \[[0-9.]+ ms\]$//; s/  \[[0-9.]+ ms\]$//' |
    sed -E '/ -> false/s/(  wlm[A-Za-z]+ = -?[0-9]+)+$//'
}

# replay_and_compare NAME DIR OUTPUT ARGS...: a replay that must end with 0
# divergences and show the station's calls and boxes.
replay_and_compare() {
  local name=$1 dir=$2 output=$3
  shift 3
  "${host[@]}" replay --no-waits "$@" >"$dir/$output.txt" 2>&1
  local status=$?
  [ "$status" = 0 ] || fail "$name: the replay exited $status"
  tr -d '\r' <"$dir/$output.txt" | grep -qE '^replayed [0-9]+ calls of session [0-9]+\.[0-9a-f]{8}\.1, 0 divergences$' ||
    fail "$name: the replay did not end with 0 divergences"
  calls_and_boxes <"$dir/$output.txt" >"$dir/$output.calls"
  diff "$dir/station.calls" "$dir/$output.calls" >"$dir/$output.diff" ||
    fail "$name: the replay's calls differ from the station's: $(head -5 "$dir/$output.diff")"
}

# row NAME SETTINGS OPTIONS PLAN_BODY: the plan runs after DUT_Settings_File_Path
# names a settings file with the log on and the SETTINGS lines (DEBUG,TRUE
# and the like, joined by blanks).
row() {
  local name=$1 settings=$2 options=$3 body=$4
  if [ "$wanted" != all ] && [[ ",$wanted," != *",$name,"* ]]; then
    return
  fi
  local dir=$work/$name
  mkdir -p "$dir"
  printf 'TX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_FILE,%s\n' \
    "$(arg "$dir/station.log")" >"$dir/settings.txt"
  local line
  for line in $settings; do
    echo "$line" >>"$dir/settings.txt"
  done
  printf 'DUT_Settings_File_Path "settings.txt" true => true\n%s\n' "$body" >"$dir/station.plan"
  # Every box closed as it appears, as the replay closes them.
  # shellcheck disable=SC2086 # the options are words
  "${host[@]}" --auto-ok $options run "$(arg "$dir/station.plan")" >"$dir/station.txt" 2>&1
  local status=$?
  [ "$status" = 0 ] || fail "$name: the station's run exited $status"
  local logs=("$(arg "$dir/station.log")")
  [ -e "$dir/station.log.1" ] && logs+=("$(arg "$dir/station.log.1")")
  calls_and_boxes <"$dir/station.txt" >"$dir/station.calls"
  [ -s "$dir/station.calls" ] || fail "$name: the station's run made no calls"
  # The desk's own log (--log) replays as the station's did.
  replay_and_compare "$name" "$dir" desk --log "$(arg "$dir/desk.log")" "${logs[@]}"
  local desk_logs=("$(arg "$dir/desk.log")")
  [ -e "$dir/desk.log.1" ] && desk_logs+=("$(arg "$dir/desk.log.1")")
  replay_and_compare "$name, the desk's log" "$dir" desk-again "${desk_logs[@]}"
  echo "== $name"
  tr -d '\r' <"$dir/desk-again.txt" | grep -E '^replayed|^divergence|^  (log|desk):' | head -4
}

row failures "" "" 'DUT_Open => true
DUT_Set_WLAN_Std 2 => true
sim fail wlmChannelSet=-7 once
DUT_Set_Channel 6 => false
DUT_Set_Channel 6 => true
DUT_Set_Data_Rate 54.0 => true
DUT_Set_Power_Level 5.5 => true
DUT_Set_Packet_Length 1024 => true
sim fail wlmTxPacketStart once
DUT_Start_Tx => false
sim fail wlmTxPacketStart=2 once
DUT_Start_Tx => false
DUT_Start_Tx => true
DUT_Stop_Tx => true
DUT_Close => true'

row mac "" "--mac 00:90:4c:1a:2b:3c" 'DUT_Open => true
DUT_Get_MAC_Address => true MACAddress == "00904C1A2B3C"
DUT_Set_Data_Rate 0.1
DUT_Set_Data_Rate 1e+30
DUT_Set_Power_Level -0.0
DUT_Set_Power_Level nan
DUT_Support_Info => true
DLL_Info => true
DUT_Get_RSSI_Cal_Sig_Type => true
DUT_RSSI_Cal_Start 5 -30.5
DUT_Close => true'

row counts "" "" 'DUT_Open => true
sim rx-counter 4294967000
sim rx-step 1000
DUT_Set_Rx_MAC_Filter "00904c1a2b3c" => true
DUT_Start_Rx => true
DUT_Get_Packet_Count => true Num_Pkts == 1000
DUT_Get_Packet_Count => true Num_Pkts == 2000
sim fail wlmRxGetReceivedPackets=-1 once
DUT_Get_Packet_Count => false
DUT_Get_Packet_Count => true Num_Pkts == 3000
DUT_Stop_Rx => true
DUT_Close => true
sim clear
sim rx-step 250'

row debug DEBUG,TRUE "" 'DUT_Open => true
DUT_Set_WLAN_Std 2 => true
DUT_Set_Channel 6 => true
sim fail wlmTxPacketStart=-2 once
DUT_Start_Tx => false
DUT_Get_Packet_Count => true
DLL_Test_Mode false
DUT_Close => true'

row failed_open "" "" 'sim fail wlmMacAddrGet=0 once
DUT_Open => false
DUT_Set_Channel 6
DUT_Close => true'

# No box on the screen: each written to the log as not shown.
row unattended "DEBUG,TRUE UNATTENDED,TRUE" "" 'DUT_Open => true
DUT_Set_Channel 6 => true
sim fail wlmTxPacketStart=0 once
DUT_Start_Tx => false
DUT_Close => true'
if [[ ",$wanted," == *",unattended,"* ]] || [ "$wanted" = all ]; then
  grep -q ' unshown "Error" "Tessaron WLM API Error (wlmTxPacketStart)"' "$work/unattended/station.log" ||
    fail "unattended: the station's log has no unshown error box"
  grep -q ' unshown ' "$work/unattended/desk.log" || fail "unattended: the desk showed its boxes"
fi

# Past the file's 8 MiB in the middle of the session: its older lines in
# station.log.1, the rest after a new header.
row rollover "" "" "DUT_Open => true
DUT_Set_WLAN_Std 2 => true
repeat 40000
DUT_Set_Channel 6 => true
end
sim fail wlmTxPacketStart=-3 once
DUT_Start_Tx => false
DUT_Close => true"
if [[ ",$wanted," == *",rollover,"* ]] || [ "$wanted" = all ]; then
  [ -e "$work/rollover/station.log.1" ] || fail "rollover: the log never rolled over"
  grep -q ' session file continued' "$work/rollover/station.log" ||
    fail "rollover: the new file has no continued header"
fi

# Two host processes on one log at once: their lines interleave, and each
# session replays as its own station ran it.
two_processes() {
  local dir=$work/two_processes
  mkdir -p "$dir"
  printf 'TX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_FILE,%s\n' \
    "$(arg "$dir/shared.log")" >"$dir/settings.txt"
  local one two
  for one in a b; do
    printf 'DUT_Settings_File_Path "settings.txt" true => true\nDUT_Open => true\n' >"$dir/$one.plan"
    printf 'repeat 2000\nDUT_Set_Channel %s => true\nDUT_Get_Packet_Count => true\nend\n' \
      "$([ $one = a ] && echo 6 || echo 11)" >>"$dir/$one.plan"
    printf 'DUT_Close => true\n' >>"$dir/$one.plan"
  done
  "${host[@]}" --auto-ok run "$(arg "$dir/a.plan")" >"$dir/a.txt" 2>&1 &
  one=$!
  "${host[@]}" --auto-ok run "$(arg "$dir/b.plan")" >"$dir/b.txt" 2>&1
  local status_b=$?
  wait "$one"
  local status_a=$?
  [ "$status_a$status_b" = 00 ] || fail "two processes: the stations' runs exited $status_a and $status_b"
  local tags
  tags=$(tr -d '\r' <"$dir/shared.log" | cut -d' ' -f2 | sort -u)
  [ "$(wc -l <<<"$tags")" = 2 ] || fail "two processes: expected two sessions in the log, found: $tags"
  # Lines of the two sessions must stand between each other.
  [ "$(tr -d '\r' <"$dir/shared.log" | cut -d' ' -f2 | uniq | wc -l)" -gt 2 ] ||
    echo "two processes: the sessions did not interleave this time"
  local tag
  for tag in $tags; do
    local which=a
    grep -q " $tag 2 call DUT_Set_Channel(11)" "$dir/shared.log" && which=b
    calls_and_boxes <"$dir/$which.txt" >"$dir/station.calls"
    replay_and_compare "two processes, session $tag" "$dir" "desk-$which" --session "$tag" \
      "$(arg "$dir/shared.log")"
  done
  echo "== two_processes"
}
if [ "$wanted" = all ] || [[ ",$wanted," == *",two_processes,"* ]]; then
  two_processes
fi

[ "$ok" = 1 ]
