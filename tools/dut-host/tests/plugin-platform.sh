#!/usr/bin/env bash
# What the plug-in takes from its platform, seen in its log and in dut-host's
# own times, through the plug-in as it ships (natively the console platform,
# under Wine the DLL's Win32 one):
#   - the header's device line says simulator or device as the library is;
#   - a device call the simulator holds for 50 ms logs about 50 ms (the
#     plug-in's clock, sub-second part included);
#   - CHANNEL_SETTLING_DELAY,120 holds DUT_Set_Channel at least 120 ms on
#     dut-host's clock (the platform's wait is in milliseconds).
#   plugin-platform.sh WORK DRIVE STAND_IN -- RUNNER... HOST
# STAND_IN is a device library that is not the simulator; DRIVE is put before
# the paths the plug-in and dut-host are given ("Z:" under Wine, else "").
set -u
work=$1 drive=$2 stand_in=$3
shift 4
host=("$@")
rm -rf "$work"
mkdir -p "$work"
ok=1
fail() {
  echo "plugin-platform: $*" >&2
  ok=0
}

cat >"$work/run.plan" <<'EOF'
DUT_Settings_File_Path "settings.txt" true => true
DUT_Open => true
DUT_Set_WLAN_Std 2 => true
DUT_Set_Channel 6 => true
DUT_Close => true
EOF

# Runs the plan with the log in $work/NAME.log and the given options; its
# output in $work/NAME.out, CR LF ends made LF.
run() {
  local name=$1
  shift
  printf 'DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,120\r\nLOG_FILE,%s\r\n' \
    "$drive$work/$name.log" >"$work/settings.txt"
  rm -f "$work/$name.log"
  "${host[@]}" "$@" run "$drive$work/run.plan" 2>&1 | tr -d '\r' >"$work/$name.out"
  [ "${PIPESTATUS[0]}" = 0 ] || fail "$name: dut-host failed: $(cat "$work/$name.out")"
  [ -f "$work/$name.log" ] && tr -d '\r' <"$work/$name.log" >"$work/$name.lf"
}

# The header's device line of NAME's log ends in WORD.
device_is() {
  local name=$1 word=$2 line
  line=$(grep -m1 ' - session device ' "$work/$name.lf" 2>/dev/null)
  [[ "$line" == *"\" $word" ]] || fail "$name: the header's device line is '$line', not one of a $word"
}

# The milliseconds of the last line of FILE that holds TEXT ("... [12.34 ms]").
milliseconds() {
  grep -F -- "$2" "$1" 2>/dev/null | tail -n 1 | sed -n 's/.* \[\([0-9.]*\) ms\]$/\1/p'
}

# NAME between LOW (included) and HIGH (excluded) milliseconds.
within() {
  local what=$1 value=$2 low=$3 high=$4
  if [ -z "$value" ] || ! awk -v v="$value" -v l="$low" -v h="$high" 'BEGIN { exit !(v >= l && v < h) }'; then
    fail "$what: ${value:-no time} ms, expected at least $low and less than $high"
  fi
}

# The simulator, its wlmBandSet held 50 ms.
WLM_SIM_DELAY=wlmBandSet=50 run simulator
device_is simulator simulator
# A clock without its sub-second part logs 0 or 1000 ms.
within "the held device call's logged time" \
  "$(milliseconds "$work/simulator.lf" ' device wlmBandSet(2) = 1 [')" 45 900
within "DUT_Set_Channel on dut-host's clock" \
  "$(milliseconds "$work/simulator.out" 'DUT_Set_Channel(6) -> true')" 120 100000

# A library that is not the simulator.
run stand-in --wlm "$drive$stand_in"
device_is stand-in device

[ "$ok" = 1 ] && rm -rf "$work" && echo "plugin-platform: header, device call time and wait as the platform gives them"
[ "$ok" = 1 ]
