#!/usr/bin/env bash
# dut-host report and replay over a log and the numbered files LOG_KEEP,3
# keeps. One run of four sessions writes about 28 MiB of log (cheap calls in
# loops: DUT_Set_Serial_Number with a long serial), so the log rolls over
# three times at its 8 MiB: station.log, .1, .2 and .3 exist, .4 does not,
# and each of the first three sessions stands in two files. The report must
# not depend on the order the files are given in and must count what the
# plan did; the replay lists the sessions in the same order whatever the
# order of the files, and replays every session with 0 divergences from the
# files given shuffled.
#   kept-files.sh WORK_DIR JSON_VIEW -- HOST_COMMAND...
set -u
view=$2
source "$(dirname "$0")/test-lib.sh"
test_begin kept-files "$1" "" "${@:3}"
cd "$work" || exit 2

printf 'TX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_SERIAL,TRUE\nLOG_KEEP,3\nLOG_FILE,%s\n' \
  "$work/station.log" >settings.txt
# 60000 calls of about 165 bytes of log each: about 9.9 MB.
loop='repeat 60000
DUT_Set_Serial_Number "LOOP-567890123456789012345678901234567890123456789012345678901"
end'
cat >floor.plan <<EOF
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
$loop
DUT_Set_Serial_Number "SN-1"
DUT_Start_Tx => true
DUT_Stop_Tx => true
DUT_Close => true
DUT_Open => true
sim fail wlmTxPacketStart=0 once
DUT_Start_Tx => false
$loop
DUT_Set_Serial_Number "SN-2"
DUT_Close => true
DUT_Open => true
$loop
DUT_Set_Serial_Number "SN-3"
sim fail wlmChannelSet=-7 once
DUT_Set_Channel 11 => false
DUT_Close => true
DUT_Open => true
DUT_Set_Serial_Number "SN-4"
DUT_Set_Channel 6 => true
DUT_Close => true
EOF
# Only the ends of the runs' outputs are kept (a call's line each).
"${host[@]}" run floor.plan 2>&1 | tail -5 >run.txt
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "the run exited $status: $(tail -3 run.txt)"
for file in station.log station.log.1 station.log.2 station.log.3; do
  [ -s "$file" ] || fail "no $file: the log did not roll over three times with LOG_KEEP,3"
done
[ -e station.log.4 ] && fail "station.log.4 exists: LOG_KEEP,3 keeps three numbered files"
[ "$ok" = 1 ] || exit 1

# Three orders of the same four files.
orders=("station.log station.log.1 station.log.2 station.log.3"
  "station.log.3 station.log.2 station.log.1 station.log"
  "station.log.2 station.log station.log.3 station.log.1")

# The report: the same JSON lines whatever the order, and what the plan did.
for i in 0 1 2; do
  # shellcheck disable=SC2086 # the files are words
  "${host[@]}" report --json ${orders[$i]} >"report-$i.jsonl" 2>"report-$i.err"
  status=$?
  [ "$status" = 1 ] || fail "report --json ${orders[$i]}: exit status $status, expected 1"
  if [ "$i" != 0 ] && ! cmp -s report-0.jsonl "report-$i.jsonl"; then
    fail "report --json ${orders[$i]} differs from report --json ${orders[0]}:
$(diff report-0.jsonl "report-$i.jsonl" | head -10)"
  fi
done
station=$(hostname)
expected="session SN-1 $station closed 0 - station.log.3 station.log.2
session SN-2 $station closed 1 DUT_Start_Tx:wlmTxPacketStart=0 station.log.2 station.log.1
session SN-3 $station closed 1 DUT_Set_Channel:wlmChannelSet=-7 station.log.1 station.log
session SN-4 $station closed 0 - station.log
floor sessions 4 units 4 units_failed 2 first_pass_yield 0.500000 unclosed 0 unread_lines 0
failure wlmChannelSet -7 count 1 units 1 calls DUT_Set_Channel:1
failure wlmTxPacketStart 0 count 1 units 1 calls DUT_Start_Tx:1
station $station sessions 4 units_failed 2"
if "$view" <report-0.jsonl >report.view; then
  diff <(printf '%s\n' "$expected") report.view >report.diff ||
    fail "the report differs from what the plan did:
$(cat report.diff)"
else
  fail "the report's JSON lines do not read back"
fi

# The replay's list of sessions: the same whatever the order, in the order
# the plan ran them.
for i in 0 1 2; do
  # shellcheck disable=SC2086 # the files are words
  "${host[@]}" replay ${orders[$i]} >"list-$i.txt" 2>&1
  status=$?
  [ "$status" = 2 ] || fail "replay ${orders[$i]} (no --session): exit status $status, expected 2"
  if [ "$i" != 0 ] && ! cmp -s list-0.txt "list-$i.txt"; then
    fail "the session list of ${orders[$i]} differs from that of ${orders[0]}:
$(diff list-0.txt "list-$i.txt" | head -10)"
  fi
done
tags=($(sed -n 's/^  \([0-9]*\.[0-9a-f]\{8\}\.[0-9]*\)  from .*/\1/p' list-0.txt))
numbers=$(printf '%s\n' "${tags[@]}" | sed 's/.*\.//' | paste -sd' ')
[ "$numbers" = "1 2 3 4" ] ||
  fail "the list holds the sessions numbered '$numbers', expected '1 2 3 4': $(head -6 list-0.txt)"

# Each session replayed from the files in another order; every call of it
# made, none diverging.
calls=(60005 60004 60004 4)
for i in "${!tags[@]}"; do
  tag=${tags[$i]}
  files=${orders[$(((i + 1) % 3))]}
  # shellcheck disable=SC2086 # the files are words
  "${host[@]}" replay --no-waits --session "$tag" $files 2>&1 | tail -5 >"replay-$tag.txt"
  status=${PIPESTATUS[0]}
  want="replayed ${calls[$i]} calls of session $tag, 0 divergences"
  if [ "$status" != 0 ] || [ "$(tail -1 "replay-$tag.txt")" != "$want" ]; then
    fail "replay --session $tag $files: exit status $status, expected 0 and '$want': $(tail -3 "replay-$tag.txt")"
  fi
done

[ "$ok" = 1 ] && echo "kept-files: report and replay agree over the log and its three numbered files"
[ "$ok" = 1 ]
