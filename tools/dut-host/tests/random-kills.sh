#!/usr/bin/env bash
# A host killed at a random moment of a logged run, then every session of
# its log replayed: the session the kill fell in replays up to the end of
# its log (or is told killed inside its DUT_Open, or is whole when the kill
# came after it), and every other session of the file, before it in the same
# process and after it in the next, replays with 0 divergences.
#   random-kills.sh WORK_DIR [--z-paths] -- HOST_COMMAND...
# One row per seed: the seed sets how long after the killed process's first
# line of log the kill comes (0 to 0.9 s), and is printed with it. The plan
# waits 1 ms in each channel setting, so its second session lasts about a
# second and most kills fall inside it, in a wait, a device call or between
# calls. KILL_SEEDS="S..." runs those seeds instead of the table's, to take
# one again; the moment is then the same, what it falls on about the same.
set -u
source "$(dirname "$0")/test-lib.sh"
test_begin random-kills "$1" --z-paths "${@:2}"
cd "$work" || exit 2

read -r -a seeds <<<"${KILL_SEEDS:-61 4111 2027 41 83 101}"
kill_window_ms=900

log=$work/station.log
printf 'TX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,1\r\nUNATTENDED,TRUE\r\nLOG_SERIAL,TRUE\r\nLOG_FILE,%s\r\n' \
  "$(arg "$log")" >settings.txt
# A short session, then a long one of device failures and unshown boxes.
cat >killed.plan <<'PLAN'
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
DUT_Set_Serial_Number "SN-BEFORE"
DUT_Set_Channel 6 => true
DUT_Close => true
DUT_Open => true
DUT_Set_Serial_Number "SN-KILLED"
DUT_Set_WLAN_Std 2 => true
repeat 150
DUT_Set_Channel 6 => true
DUT_Set_Packet_Length 1024 => true
sim fail wlmTxPacketStart=0 once
DUT_Start_Tx => false
DUT_Start_Tx => true
DUT_Stop_Tx => true
DUT_Set_Channel 11 => true
end
DUT_Close => true
PLAN
cat >after.plan <<'PLAN'
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
DUT_Set_Serial_Number "SN-AFTER"
sim fail wlmChannelSet=-7 once
DUT_Set_Channel 6 => false
DUT_Close => true
PLAN

# The tags of a log's sessions, in the order they begin.
tags_of() { tr -d '\r' <"$1" | cut -d' ' -f2 | awk '!seen[$0]++'; }

# replay_session ROW TAG STATUS SUMMARY: the session replayed from the log;
# its exit status and its last line must be these.
replay_session() {
  local row=$1 tag=$2 want=$3 summary=$4 out
  out=$work/$row-replay-$tag.txt
  "${host[@]}" replay --no-waits --session "$tag" "$(arg "$log")" >"$out" 2>&1
  local status=$?
  local last
  last=$(tr -d '\r' <"$out" | grep -v '^X connection to ' | tail -n 1)
  if [ "$status" != "$want" ] || ! grep -qE -- "$summary" <<<"$last"; then
    fail "$row: session $tag: exit status $status and '$last', expected $want and /$summary/"
  fi
}

for seed in "${seeds[@]}"; do
  row="seed $seed"
  delay_ms=$(((seed * 2654435761) % (kill_window_ms + 1)))
  rm -f "$log"
  "${host[@]}" run "$(arg "$work/killed.plan")" >"$work/run-$seed.txt" 2>&1 &
  job=$!
  for _ in $(seq 1 1000); do
    [ -s "$log" ] || ! kill -0 "$job" 2>/dev/null && break
    sleep 0.01
  done
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill_host "$job" || echo "$row: the host had ended before its kill"
  wait "$job" 2>/dev/null
  killed_lines=$(wc -l <"$log")
  killed_tags=$(tags_of "$log")
  killed=$(tail -n 1 <<<"$killed_tags")
  "${host[@]}" run "$(arg "$work/after.plan")" >"$work/after-$seed.txt" 2>&1
  status=$?
  [ "$status" = 0 ] || fail "$row: the run after the kill exited $status"
  [ -n "$killed" ] || { fail "$row: the killed run left no log"; continue; }

  # Where the kill fell, from the killed session's lines.
  lines=$(tr -d '\r' <"$log" | grep -n " $killed ")
  calls=$(grep -c " $killed [0-9]* call " <<<"$lines")
  last_line=$(tail -n 1 <<<"$lines" | cut -d: -f1)
  last_kind=$(tail -n 1 <<<"$lines" | cut -d' ' -f4-5)
  if ! grep -q " $killed 1 call DUT_Open() " <<<"$lines"; then
    fell="inside its DUT_Open"
    replay_session "$row" "$killed" 2 "killed inside its DUT_Open"
  elif grep -q " $killed [0-9]* call DUT_Close() " <<<"$lines"; then
    fell="after its DUT_Close"
    replay_session "$row" "$killed" 0 "^replayed $calls calls of session $killed, 0 divergences\$"
  else
    fell="after call $calls, at a line '$last_kind'"
    replay_session "$row" "$killed" 0 \
      "^replayed $calls calls of session $killed up to the end of its log at .*station\\.log:$last_line \\(no DUT_Close\\), 0 divergences\$"
  fi
  echo "$row: killed ${delay_ms} ms after its first line, in session $killed $fell ($killed_lines lines)"
  # Every other session whole: the one before in the killed process and
  # the next process's.
  others=0
  for tag in $(tags_of "$log"); do
    [ "$tag" = "$killed" ] && continue
    others=$((others + 1))
    n=$(tr -d '\r' <"$log" | grep -c " $tag [0-9]* call ")
    replay_session "$row" "$tag" 0 "^replayed $n calls of session $tag, 0 divergences\$"
  done
  [ "$others" -ge 1 ] || fail "$row: no session besides the killed one (the run after the kill logged none)"
done
[ "$ok" = 1 ] && echo "random-kills: every killed session replays up to its end, every other whole"
[ "$ok" = 1 ]
