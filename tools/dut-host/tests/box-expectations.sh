#!/usr/bin/env bash
# Box expectations in plans, one table: each case is a plan of its own, all
# run in one dut-host run; each plan's part of the output must match its
# patterns, and the run must exit with the status the mode gives.
#   box-expectations.sh MODE WORK [--z-paths] -- RUNNER...
# MODE: screen      boxes shown (natively printed, under Wine on a display)
#       unattended  UNATTENDED,TRUE with a LOG_FILE: boxes read back from the
#                   log's unshown lines, with the same verdicts
#       no-display  under Wine without a display: every box fails the run,
#                   which names the cause
#       lost        UNATTENDED,TRUE without LOG_FILE: nothing runs, exit 2
# RUNNER runs dut-host (wine-run.sh PREFIX dut-host.exe under Wine).
set -u
mode=$1
source "$(dirname "$0")/test-lib.sh"
test_begin "box-expectations ($mode)" "$2" --z-paths "${@:3}"
work=$(cd "$work" && pwd)

settings=$work/settings.txt
printf 'DEBUG,TRUE\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\n' >"$settings"
case $mode in
  unattended) printf 'UNATTENDED,TRUE\nLOG_FILE,%s\n' "$drive$work/station.log" >>"$settings" ;;
  lost) printf 'UNATTENDED,TRUE\n' >>"$settings" ;;
esac

channel='box "DUT_Set_Channel" "6"'
channel_set='box "DUT_Set_Channel" "wlmChannelSet()\nchannel: 6"'
# name | lines after DUT_Open | verdict pattern (the call's line)
cases=(
  "met|DUT_Set_Channel 6 => true;$channel;$channel_set|DUT_Set_Channel\(6\) -> true  \(as expected\)"
  "wrong-caption|DUT_Set_Channel 6 => true;box \"DUT_Set_Chanel\" \"6\";$channel_set|UNMET: expected box \"DUT_Set_Chanel\" \"6\", found box \"DUT_Set_Channel\" \"6\"(  | \(logged)"
  "wrong-text|DUT_Set_Channel 6 => true;$channel;box \"DUT_Set_Channel\" \"wlmChannelSet()\nchannel: 7\"|UNMET: expected box \"DUT_Set_Channel\" \"wlmChannelSet\(\)\\\\nchannel: 7\", found box \"DUT_Set_Channel\" \"wlmChannelSet\(\)\\\\nchannel: 6\""
  "missing|DUT_Set_Channel 6 => true;$channel;$channel_set;box \"Error\" \"Tessaron WLM API Error (wlmChannelSet)\"|UNMET: expected box \"Error\" \"Tessaron WLM API Error \(wlmChannelSet\)\", found no further box"
  "extra|DUT_Set_Channel 6 => true;$channel|UNMET: expected no further box, found box \"DUT_Set_Channel\" \"wlmChannelSet\(\)\\\\nchannel: 6\""
  "none-met|DUT_Settings_File_Path false => true;no box|DUT_Settings_File_Path\(buf, false\) -> true .*\(as expected\)"
  "none-unmet|DUT_Stop_Tx => true;no box|UNMET: expected no box, found box \"DUT_Stop_Tx\" \"No Params\", box \"DUT_Stop_Tx\" \"wlmTxPacketStop\(\)\""
  "unstated|DUT_Stop_Tx => true|DUT_Stop_Tx\(\) -> true  \(as expected\)"
)
plans=()
for entry in "${cases[@]}"; do
  IFS='|' read -r name lines pattern <<<"$entry"
  {
    echo "DUT_Settings_File_Path \"$drive$settings\" true => true"
    echo "DUT_Open => true"
    tr ';' '\n' <<<"$lines"
    echo "DUT_Close => true"
  } >"$work/$name.plan"
  plans+=("$drive$work/$name.plan")
done

output=$("${host[@]}" run "${plans[@]}" 2>&1)
status=$?
output=${output//$'\r'/}
printf '%s\n' "$output" >"$work/output.txt"
# The output of one plan: from its heading to the next.
part() {
  awk -v plan="/$1.plan" 'index($0, "== ") == 1 && /\.plan$/ { inside = (substr($0, length($0) - length(plan) + 1) == plan) } inside' \
    "$work/output.txt"
}
case $mode in
  screen | unattended)
    [ "$status" = 1 ] || fail "exit status $status, expected 1 (some cases unmet)"
    for entry in "${cases[@]}"; do
      IFS='|' read -r name lines pattern <<<"$entry"
      grep -qE -- "$pattern" <(part "$name") || fail "$name: no line matches: $pattern"
      case $name in
        met | none-met | unstated) ! grep -q UNMET <(part "$name") || fail "$name: an unmet expectation" ;;
      esac
    done
    if [ "$mode" = unattended ]; then
      grep -q ' unshown "DUT_Set_Channel" "6"' "$work/station.log" || fail "the log holds no unshown box"
      ! grep -qE '^ +\| +box "' "$work/output.txt" || fail "a box was shown on the screen"
    fi
    ;;
  no-display)
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    grep -qE '^== the plug-in.s boxes cannot be shown here \(box "DUT_Open" not shown: (MessageBoxA returned 0 at once|no box window came up) \(no display\)' \
      "$work/output.txt" || fail "no line names the cause"
    grep -qE 'DUT_Set_Channel\(6\) -> true  UNMET: .*expected its boxes on the screen, found box "DUT_Set_Channel" not shown' \
      <(part met) || fail "met: the call does not fail for its boxes"
    grep -qE 'DUT_Settings_File_Path\(buf, false\) -> true .*\(as expected\)' <(part none-met) ||
      fail "none-met: a call without boxes failed"
    ;;
  lost)
    [ "$status" = 2 ] || fail "exit status $status, expected 2"
    grep -qE "/met\.plan:3: the line states its boxes, but the settings in force \(.*settings\.txt\) have UNATTENDED,TRUE and no LOG_FILE" \
      "$work/output.txt" || fail "no line says why"
    ! grep -q -- '-> ' "$work/output.txt" || fail "a call was made"
    ;;
esac
if [ "$ok" = 1 ]; then
  echo "box-expectations ($mode): every case as expected"
else
  cat "$work/output.txt"
fi
[ "$ok" = 1 ]
