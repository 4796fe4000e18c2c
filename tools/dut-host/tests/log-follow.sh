#!/usr/bin/env bash
# dut-host follows the plug-in's log across a rollover: the log is filled up
# to its rollover size less about half of what the plan writes, so that the
# file rolls over in the middle of the run, at five places a fifth of a call's
# lines apart: one of them falls between the two boxes of a call. The boxes
# that unattended mode keeps off the screen are read back from the log for
# every call, in the ".1" and in the new file, and holding the log open
# between calls never stops the plug-in renaming it.
#   log-follow.sh WORK [--z-paths] -- HOST_COMMAND...
# With --z-paths the host is dut-host.exe under Wine (paths as Z: paths).
set -u
work=$1
shift
z=""
if [ "$1" = --z-paths ]; then
  z=Z:
  shift
fi
shift # --
host=("$@")
rm -rf "$work"
mkdir -p "$work"
ok=1
fail() { echo "log-follow: $*" >&2; ok=0; }

# The plug-in's own rollover size.
rollover=$((8 * 1024 * 1024))
printf 'DEBUG,TRUE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,0\r\nUNATTENDED,TRUE\r\nLOG_FILE,%s\r\n' \
  "$z$work/station.log" >"$work/settings.txt"
# Every call of the loop logs its two boxes as not shown, a device line and
# its call line: a rollover falls between lines of one call.
cat >"$work/unit.plan" <<'PLAN'
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
repeat 100
  DUT_Set_Channel 6 => true
  box "DUT_Set_Channel" "6"
  box "DUT_Set_Channel" "wlmChannelSet()\nchannel: 6"
end
DUT_Close => true
PLAN

run() {
  output=$("${host[@]}" run "$z$work/unit.plan" 2>&1)
  status=$?
  output=${output//$'\r'/}
  printf '%s\n' "$output" >"$work/output-$1.txt"
  [ "$status" = 0 ] || fail "$1: exit status $status, expected 0 (see $work/output-$1.txt)"
  ! grep -q UNMET <<<"$output" || fail "$1: $(grep -m1 UNMET <<<"$output")"
  [ "$(grep -c '^ *[0-9]* | DUT_Set_Channel(6) -> true  (as expected)' <<<"$output")" = 100 ] ||
    fail "$1: not every DUT_Set_Channel call met its boxes"
}

# What the plan writes into a log of its own, and what a call of the loop.
run alone
written=$(stat -c %s "$work/station.log" 2>/dev/null || echo 0)
call=$(grep -E '^[^ ]+ [^ ]+ 50 ' "$work/station.log" | wc -c)
[ "$call" -gt 0 ] || fail "no lines of call 50 in the log of the plan alone"
for shift in 0 1 2 3 4; do
  rm -f "$work/station.log" "$work/station.log.1"
  # Another program's lines up to the size where the run rolls over.
  yes 'a line of another program' |
    head -c $((rollover - written / 2 + shift * call / 5)) >"$work/station.log"
  run "rolled-$shift"
  [ -f "$work/station.log.1" ] ||
    fail "$shift: no station.log.1: the log did not roll over (its rename refused?)"
  for file in station.log.1 station.log; do
    grep -q ' call DUT_Set_Channel(6)' "$work/$file" 2>/dev/null ||
      fail "$shift: $file holds none of the loop's calls: the rollover did not fall in the loop"
  done
done
[ "$ok" = 1 ] && echo "log-follow: ok"
[ "$ok" = 1 ]
