#!/usr/bin/env bash
# dut-host report over a small floor built here: three stations (each its own
# computer name, through a UTS namespace of its own) run the plans below
# through dut-host and the simulator with the trace log on and LOG_SERIAL,TRUE.
# The plans inject device failures of known functions and statuses, retest
# two units on another station, roll one log over into its .1, kill one host
# in the middle of a call, and one log is cut off inside a line (as a copy
# taken while it was written). The report's JSON must count exactly what the
# plans did, whatever the order the files are given in.
#   report-floor.sh WORK_DIR JSON_VIEW -- HOST_COMMAND...
# Exit 77 (skipped) where no UTS namespace can be made (not root).
set -u
view=$2
source "$(dirname "$0")/test-lib.sh"
test_begin report-floor "$1" "" "${@:3}"
mkdir -p "$work"/{A,B,C}
cd "$work" || exit 2

if ! unshare -u true 2>/dev/null; then
  echo "report-floor: no UTS namespace for the stations' names (needs root): skipped"
  exit 77
fi

# station NAME COMMAND...: the command on a computer named NAME.
station() {
  local name=$1
  shift
  unshare -u sh -c 'hostname "$0" && exec "$@"' "$name" "$@"
}

settings() { # settings FOLDER SETTLING_MS
  printf 'TX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,%s\nLOG_SERIAL,TRUE\nLOG_FILE,%s\n' \
    "$2" "$work/$1/station.log"
}
settings A 0 >A/settings.txt
settings B 0 >B/settings.txt
settings B 60000 >B/slow.txt
settings C 0 >C/settings.txt

# plan FILE SERIAL BODY: one unit's session.
plan() {
  printf 'DUT_Settings_File_Path "settings.txt" true => true\nDUT_Open => true\nDUT_Set_Serial_Number "%s"\nDUT_Set_Channel 6 => true\n%s\nDUT_Close => true\n' \
    "$2" "$3" >"$1"
}
passes='DUT_Start_Tx => true
DUT_Stop_Tx => true'
tx_fails() { printf 'sim fail wlmTxPacketStart=%s once\nDUT_Start_Tx => false' "$1"; }

plan A/1.plan SN-A1 "$passes"
# The log rolls over inside this session: its first failure stays in the .1.
plan A/2.plan SN-A2 "$(tx_fails 0)
repeat 40000
DUT_Set_Channel 6 => true
end
sim fail wlmChannelSet=-7 once
DUT_Set_Channel 11 => false"
plan A/3.plan SN-A3 "$(tx_fails 2)"
plan B/4.plan SN-A2 "$passes"
plan B/5.plan SN-B1 "$(tx_fails 0)"
plan B/6.plan SN-A3 "$(tx_fails 0)"
plan B/7.plan SN-B2 "$passes"
sed -i 's/"settings.txt"/"slow.txt"/' B/7.plan
plan B/8.plan SN-B3 "$passes"
plan C/9.plan SN-C1 'sim fail wlmChannelSet=-7 once
DUT_Set_Channel 1 => false'
plan C/10.plan SN-C2 "$passes"

run_station() { # NAME PLAN...
  local name=$1
  shift
  station "$name" "${host[@]}" run "$@" >"$work/run-$name.txt" 2>&1 ||
    fail "the run on $name exited $?: $(tail -3 "$work/run-$name.txt")"
}
run_station LINE-A A/1.plan A/2.plan A/3.plan
[ -e A/station.log.1 ] || fail "station A's log never rolled over"
run_station Line-B B/4.plan B/5.plan B/6.plan
# Killed in DUT_Set_Channel's settling wait (60 s): once its device call is
# in the log, the host is killed.
# unshare and sh hand on their process to dut-host (exec): $! is dut-host's.
unshare -u sh -c 'hostname "$0" && exec "$@"' Line-B "${host[@]}" run B/7.plan \
  >"$work/run-killed.txt" 2>&1 &
killed=$!
for _ in $(seq 1 200); do
  grep -q ' device wlmChannelSet(6) = 1' <(sed -n '/slow\.txt" read/,$p' B/station.log) && break
  sleep 0.05
done
kill -KILL "$killed"
wait "$killed" 2>/dev/null
[ "$?" = 137 ] || fail "the host in DUT_Set_Channel's wait was not killed"
kill -0 "$killed" 2>/dev/null && fail "the host in DUT_Set_Channel's wait still runs"
run_station Line-B B/8.plan
run_station LINE-C C/9.plan C/10.plan
# C's log cut off 20 bytes into the line after SN-C2's serial.
serial_line=$(grep -n 'call DUT_Set_Serial_Number(' C/station.log | tail -1 | cut -d: -f1)
cut_at=$(($(head -n "$serial_line" C/station.log | wc -c) + 20))
head -c "$cut_at" C/station.log >C/cut.log
rm C/station.log

# check NAME EXPECTED_STATUS EXPECTED_VIEW ARGS...: report --json ARGS, its
# records read back, compared line by line.
check() {
  local name=$1 want=$2 expected=$3
  shift 3
  "${host[@]}" report --json "$@" >"$work/$name.jsonl" 2>"$work/$name.err"
  local status=$?
  [ "$status" = "$want" ] || fail "$name: exit status $status, expected $want"
  if ! "$view" <"$work/$name.jsonl" >"$work/$name.view"; then
    fail "$name: the JSON lines do not read back"
    return
  fi
  diff <(printf '%s\n' "$expected") "$work/$name.view" >"$work/$name.diff" ||
    fail "$name: the report differs from what the plans did:
$(cat "$work/$name.diff")"
}

# Given in no particular order: the report orders the files itself.
files=(B/station.log A/station.log C/cut.log A/station.log.1)
check floor 1 "session SN-A1 LINE-A closed 0 - A/station.log.1
session SN-A2 LINE-A closed 2 DUT_Start_Tx:wlmTxPacketStart=0 A/station.log.1 A/station.log
session SN-A3 LINE-A closed 1 DUT_Start_Tx:wlmTxPacketStart=2 A/station.log
session SN-A2 Line-B closed 0 - B/station.log
session SN-B1 Line-B closed 1 DUT_Start_Tx:wlmTxPacketStart=0 B/station.log
session SN-A3 Line-B closed 1 DUT_Start_Tx:wlmTxPacketStart=0 B/station.log
session SN-B2 Line-B unclosed 0 - B/station.log
session SN-B3 Line-B closed 0 - B/station.log
session SN-C1 LINE-C closed 1 DUT_Set_Channel:wlmChannelSet=-7 C/cut.log
session SN-C2 LINE-C unclosed 0 - C/cut.log
floor sessions 10 units 8 units_failed 4 first_pass_yield 0.500000 unclosed 2 unread_lines 1
failure wlmTxPacketStart 0 count 3 units 3 calls DUT_Start_Tx:3
failure wlmChannelSet -7 count 2 units 2 calls DUT_Set_Channel:2
failure wlmTxPacketStart 2 count 1 units 1 calls DUT_Start_Tx:1
station LINE-A sessions 3 units_failed 2
station Line-B sessions 5 units_failed 2
station LINE-C sessions 2 units_failed 1" "${files[@]}"
grep -qE '^C/cut\.log:[0-9]+: .*cut off' "$work/floor.err" ||
  fail "the cut line is not named on standard error: $(cat "$work/floor.err")"

# One unit in every file it was tested in: its session over the rollover
# and its retest on another station.
check serial 1 "session SN-A2 LINE-A closed 2 DUT_Start_Tx:wlmTxPacketStart=0 A/station.log.1 A/station.log
session SN-A2 Line-B closed 0 - B/station.log
floor sessions 2 units 1 units_failed 1 first_pass_yield 0.000000 unclosed 0 unread_lines 1
failure wlmChannelSet -7 count 1 units 1 calls DUT_Set_Channel:1
failure wlmTxPacketStart 0 count 1 units 1 calls DUT_Start_Tx:1
station LINE-A sessions 1 units_failed 1
station Line-B sessions 1 units_failed 0" --serial SN-A2 "${files[@]}"

# The logged station, in any case; the killed session among the others.
check station 1 "session SN-A2 Line-B closed 0 - B/station.log
session SN-B1 Line-B closed 1 DUT_Start_Tx:wlmTxPacketStart=0 B/station.log
session SN-A3 Line-B closed 1 DUT_Start_Tx:wlmTxPacketStart=0 B/station.log
session SN-B2 Line-B unclosed 0 - B/station.log
session SN-B3 Line-B closed 0 - B/station.log
floor sessions 5 units 5 units_failed 2 first_pass_yield 0.600000 unclosed 1 unread_lines 1
failure wlmTxPacketStart 0 count 2 units 2 calls DUT_Start_Tx:2
station Line-B sessions 5 units_failed 2" --station line-b "${files[@]}"

check future 0 "floor sessions 0 units 0 units_failed 0 first_pass_yield null unclosed 0 unread_lines 1" \
  --since 2999-01-01 "${files[@]}"

# Lines it cannot read, each named with its file and line, spoil nothing
# else: another program's text, a line the plug-in cut ("...") and a session
# of a log format not known here (its every line), amid B's log.
open_line=$(grep -n ' call DUT_Open() -> true' B/station.log | head -1 | cut -d: -f1)
{
  head -n $((open_line - 1)) B/station.log
  echo 'rsync: some other program wrote here'
  sed -n "${open_line}s/ \[[0-9.]* ms\]\$/.../p" B/station.log
  tail -n +$((open_line + 1)) B/station.log
  printf '%s 999.6b36e85f.1 - session format 9\n%s 999.6b36e85f.1 1 call DUT_Open() -> true [0.10 ms]\n' \
    2026-12-31T23:59:00.000+00:00 2026-12-31T23:59:00.001+00:00
} >B/mixed.log
last_line=$(wc -l <B/mixed.log)
check unreadable 1 "$(sed 's|B/station\.log|B/mixed.log|; s/unread_lines 1$/unread_lines 5/' "$work/floor.view")" \
  A/station.log A/station.log.1 B/mixed.log C/cut.log
for line in "$open_line" $((open_line + 1)) $((last_line - 1)) "$last_line"; do
  grep -qE "^B/mixed\.log:$line: " "$work/unreadable.err" ||
    fail "B/mixed.log:$line is not named on standard error: $(cat "$work/unreadable.err")"
done

# The text: the failures most frequent first, and for each failing session
# the command that replays it from the files it is in. The HTML page of the
# same report is opened in a browser by report-html.sh.
"${host[@]}" report --html "$work/floor.html" "${files[@]}" >"$work/floor.txt" 2>/dev/null
[ -s "$work/floor.html" ] || fail "no HTML page written"
for pattern in \
  '^floor: 10 sessions, 8 units, 4 with a device failure, first-pass yield 50\.0% \(4 of 8\), 2 ended without DUT_Close$' \
  '^  wlmTxPacketStart = 0  3 times, 3 units, in DUT_Start_Tx$' \
  '^station Line-B: 5 sessions, 5 units, 2 with a device failure, 1 ended without DUT_Close$' \
  '  Line-B  SN-B1  DUT_Start_Tx: wlmTxPacketStart = 0  B/station\.log:[0-9]+$' \
  '^    dut-host replay --session [0-9]+\.[0-9a-f]{8}\.2 A/station\.log\.1 A/station\.log$' \
  '^sessions that ended without DUT_Close:$' \
  '^  [0-9T:.+-]{29}  Line-B  SN-B2  last line B/station\.log:[0-9]+$' \
  '^  [0-9T:.+-]{29}  LINE-C  SN-C2  last line C/cut\.log:[0-9]+$'; do
  grep -qE -- "$pattern" "$work/floor.txt" || fail "the text has no line matching: $pattern"
done
# Each failing session's command, run as printed from the report's folder,
# replays that session from those files without a divergence.
replays=0
while read -r word mode session tag files; do
  [ "$word $mode $session" = "dut-host replay --session" ] || continue
  replays=$((replays + 1))
  # shellcheck disable=SC2086 # the files are words
  "${host[@]}" replay --session "$tag" $files >"$work/replay-$tag.txt" 2>"$work/replay-$tag.err"
  status=$?
  summary=$(grep -E '^replayed [0-9]+ calls? of session ' "$work/replay-$tag.txt" | tail -1)
  if [ "$status" != 0 ] || ! grep -qE "^replayed [0-9]+ calls? of session $tag, 0 divergences\$" <<<"$summary"; then
    fail "dut-host replay --session $tag $files: exit status $status: $(tail -n 4 "$work/replay-$tag.txt" "$work/replay-$tag.err")"
  fi
done <"$work/floor.txt"
[ "$replays" = 5 ] || fail "the text names $replays replay commands, expected one for each of the 5 failing sessions"
if [ "$ok" = 1 ]; then
  echo "report-floor: the report counts what the plans did"
  cat "$work/floor.txt"
fi
[ "$ok" = 1 ]
