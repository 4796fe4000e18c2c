#!/usr/bin/env bash
# A host killed in the middle of a call, between two sessions that close: the
# report counts the killed session as ended without DUT_Close and still
# reports both others in full. Natively and with dut-host.exe under Wine
# (the DLL's own log, CR LF line ends).
#   report-killed.sh WORK_DIR [--z-paths] -- HOST_COMMAND...
set -u
source "$(dirname "$0")/test-lib.sh"
test_begin report-killed "$1" --z-paths "${@:2}"
cd "$work" || exit 2

settings() { # SETTLING_MS
  printf 'TX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,%s\r\nUNATTENDED,TRUE\r\nLOG_SERIAL,TRUE\r\nLOG_FILE,%s\r\n' \
    "$1" "$(arg "$work/station.log")"
}
settings 0 >fast.txt
settings 60000 >slow.txt
plan() { # FILE SETTINGS SERIAL
  printf 'DUT_Settings_File_Path "%s" true => true\nDUT_Open => true\nDUT_Set_Serial_Number "%s"\nDUT_Set_Channel 6 => true\nDUT_Close => true\n' \
    "$2" "$3" >"$1"
}
plan first.plan fast.txt SN-1
plan killed.plan slow.txt SN-2
plan last.plan fast.txt SN-3

"${host[@]}" run "$(arg "$work/first.plan")" >first.txt 2>&1 || fail "the first run exited $?"
"${host[@]}" run "$(arg "$work/killed.plan")" >killed.txt 2>&1 &
job=$!
for _ in $(seq 1 600); do
  { tr -d '\r' <station.log; } 2>/dev/null | sed -n '/slow\.txt" read/,$p' |
    grep -q ' device wlmChannelSet(6) = 1' && break
  sleep 0.05
done
kill_host "$job" || fail "no host process to kill under job $job"
wait "$job" 2>/dev/null
[ "$(tr -d '\r' <station.log | grep -c ' call DUT_Set_Channel(6) -> ')" = 1 ] ||
  fail "the killed host's DUT_Set_Channel returned: it was not killed in its wait"
"${host[@]}" run "$(arg "$work/last.plan")" >last.txt 2>&1 || fail "the last run exited $?"

"${host[@]}" report --json "$(arg "$work/station.log")" >report.jsonl 2>report.err
status=$?
[ "$status" = 1 ] || fail "report exit status $status, expected 1 (a session without DUT_Close)"
tr -d '\r' <report.jsonl >report.txt
# The sessions in the order they ran, the killed one without an end; the
# floor's count of sessions ended without DUT_Close.
order=$(grep -o '"serial":"SN-[0-9]"' report.txt | paste -sd' ')
[ "$order" = '"serial":"SN-1" "serial":"SN-2" "serial":"SN-3"' ] ||
  fail "the sessions reported: $order"
for pattern in \
  '^\{"kind":"session",.*"serial":"SN-1","start":"[^"]+","end":"[^"]+","closed":true,' \
  '^\{"kind":"session",.*"serial":"SN-2","start":"[^"]+","end":null,"closed":false,"calls":2,' \
  '^\{"kind":"session",.*"serial":"SN-3","start":"[^"]+","end":"[^"]+","closed":true,"calls":4,' \
  '^\{"kind":"floor","format":1,"sessions":3,"units":3,"units_failed":0,"first_pass_yield":1\.0,"unclosed":1,.*"unread_lines":0\}$'; do
  grep -qE -- "$pattern" report.txt || fail "no record matches: $pattern"
done
[ "$ok" = 1 ] && echo "report-killed: the killed session unclosed, the others reported"
[ "$ok" = 1 ]
