#!/usr/bin/env bash
# A unit that fails at the station: a device call injected to fail while the
# plug-in keeps its boxes off the screen and writes its log. The console's
# line and the JUnit failure name the device call, its status and the box
# not shown; the JUnit file names the log's sessions of this process.
#   failure-report.sh WORK CHECKER|- [--z-paths] -- HOST_COMMAND...
# With --z-paths the host is dut-host.exe under Wine (paths as Z: paths)
# and the JUnit file is checked by its lines (no native checker there).
set -u
checker=$2
source "$(dirname "$0")/test-lib.sh"
test_begin failure-report "$1" --z-paths "${@:3}"

printf 'DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,0\r\nUNATTENDED,TRUE\r\nLOG_FILE,%s\r\n' \
  "$drive$work/station.log" >"$work/settings.txt"
# Two sessions of the one process: both tags belong in the report.
cat >"$work/unit.plan" <<'PLAN'
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
DUT_Start_Tx => true
DUT_Close => true
DUT_Open => true
DUT_Close => true
PLAN
fault=wlmTxPacketStart=-7
message='expected true, found false; wlmTxPacketStart = -7; error box not shown: "Tessaron WLM API Error (wlmTxPacketStart)"'
output=$("${host[@]}" --fail $fault --junit "$drive$work/run.xml" run "$drive$work/unit.plan" 2>&1)
status=$?
output=${output//$'\r'/}
# Under Wine the display's own farewell may follow the host's last line.
output=$(grep -v '^X connection to ' <<<"$output")
printf '%s\n' "$output"
[ "$status" = 1 ] || fail "exit status $status, expected 1"
grep -qF "   3 | DUT_Start_Tx() -> false  UNMET: $message  [" <<<"$output" ||
  fail "no failing-call line naming the device call, its status and the box"
[ "$(tail -n 1 <<<"$output")" = "FAIL: 1 unmet expectation" ] || fail "last line: $(tail -n 1 <<<"$output")"
[ -s "$work/station.log" ] || fail "no log written"

if [ "$checker" != - ]; then
  "$checker" "$work/run.xml" "$work/station.log" "$fault" "$message" || ok=0
else
  xml=$(tr -d '\r' <"$work/run.xml")
  pid=$(sed -n 's/.*<property name="dut_host.pid" value="\([0-9]*\)"\/>.*/\1/p' <<<"$xml")
  [ -n "$pid" ] || fail "no dut_host.pid property"
  want=$(tr -d '\r' <"$work/station.log" | sed -n "s/^[^ ]* \($pid\.[^ ]*\) - session host .* pid $pid\$/\1/p" | paste -sd' ')
  got=$(sed -n 's/.*<property name="log_session" value="\([^"]*\)"\/>.*/\1/p' <<<"$xml" | paste -sd' ')
  [ -n "$want" ] && [ "$got" = "$want" ] || fail "log_session properties '$got', the log's '$want'"
  grep -qE '<testsuite [^>]* timestamp="[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}" hostname="[^"]+">' <<<"$xml" ||
    fail "no timestamp and hostname on the suite"
  grep -qF "<property name=\"fail\" value=\"$fault\"/>" <<<"$xml" || fail "no fail property"
  grep -qF -- "--fail: sim fail $fault" <<<"$xml" || fail "--fail not in the output"
  escaped=${message//\"/\&quot;}
  grep -qF "message=\"$escaped\"" <<<"$xml" || fail "no failure message: $escaped"
fi
[ "$ok" = 1 ] && echo "failure-report: the failure named on the console and in JUnit"
[ "$ok" = 1 ]
