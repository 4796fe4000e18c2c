#!/usr/bin/env bash
# dut-host shell --record from a pipe: the accepted lines (a loop as a whole,
# sim lines too) go to the record, a bad line does not; the record then
# replays as a plan with the same calls.
#   shell-record.sh DUT_HOST SOURCE_DIR WORK_DIR
set -u
host=$1
source_dir=$2
work=$3
mkdir -p "$work"
record=$work/session.plan
rm -f "$record"
printf '%s\n' \
  "DUT_Settings_File_Path \"$source_dir/examples/settings-fast.txt\" true => true" \
  'DUT_Open => true' \
  'DUT_Set_WLAN_Std 2' \
  'DUT_Set_Chanel 6' \
  'for C in 1, 6' \
  '  DUT_Set_Channel $C => true' \
  'end' \
  'sim fail wlmTxPacketStart once' \
  'DUT_Start_Tx => false' \
  'help' \
  'DUT_Close' |
  "$host" shell --record "$record" >"$work/shell.txt" 2>&1
status=$?
cat "$work/shell.txt"
ok=1
fail() { echo "shell-record: $*" >&2; ok=0; }
[ "$status" = 2 ] || fail "shell exit status $status, expected 2 (a bad line)"
grep -q "<stdin>:4: column 1: unknown function 'DUT_Set_Chanel' (did you mean DUT_Set_Channel?)" \
  "$work/shell.txt" || fail "no suggestion for DUT_Set_Chanel"
grep -qx '   6 | DUT_Set_Channel(6) -> true  (as expected)  \[.*' "$work/shell.txt" ||
  grep -q '^   6 | DUT_Set_Channel(6) -> true  (as expected)' "$work/shell.txt" ||
  fail "the loop did not run at its own line"
echo "--- record"
cat "$record"
grep -q 'Chanel' "$record" && fail "the bad line was recorded"
grep -q '^help$' "$record" && fail "help was recorded"
[ "$(grep -c -v '^#' "$record")" = 9 ] || fail "expected 9 recorded lines"
echo "--- replay"
"$host" run "$record" >"$work/replay.txt" 2>&1
status=$?
cat "$work/replay.txt"
[ "$status" = 0 ] || fail "replay exit status $status"
grep -q '^== 7 calls, 1 returned false, 0 unmet expectations' "$work/replay.txt" ||
  fail "the replay made other calls"
[ "$ok" = 1 ]
