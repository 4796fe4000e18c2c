#!/usr/bin/env bash
# The kit's hardware plans (qualify/hardware/) against the simulator, as a
# well-behaved device: they must parse and every expectation hold, and their
# settings file's log must be written. They run twice, the second time with
# the simulator reporting another MAC address and other packet counts, so a
# plan that checked a value only the simulator gives fails there. They run
# from a copy whose settings file keeps its keys with 1 ms waits and whose
# plan waits are 0, so the test does not wait out the station's 400 ms
# channel settling.
#
#   run-hardware-plans.sh DUT_HOST SOURCE_DIR WORK_DIR
set -euo pipefail
dut_host=${1:?dut-host}
source_dir=${2:?source folder}
work=${3:?scratch folder}

rm -rf "$work"
mkdir -p "$work"
cp "$source_dir"/qualify/hardware/*.plan "$source_dir"/qualify/hardware/*.txt "$work/"
sed -i -E 's/^(TX_DELAY|RX_DELAY|CHANNEL_SETTLING_DELAY),.*/\1,1/' "$work/settings-station.txt"
sed -i -E 's/^wait [0-9]+/wait 0/' "$work"/*.plan
log=$(sed -n 's/^LOG_FILE,//p' "$work/settings-station.txt")

for device in "simulator as it starts" "another MAC address and packet counts"; do
  rm -f "$work/$log"
  if [ "$device" = "simulator as it starts" ]; then
    environment=()
  else
    environment=(WLM_SIM_MAC=0A:1B:2C:3D:4E:5F WLM_SIM_RX_COUNTER=7 WLM_SIM_RX_STEP=3)
  fi
  if ! env "${environment[@]}" "$dut_host" run "$work"/*.plan >"$work/output.txt" 2>&1; then
    cat "$work/output.txt"
    echo "the hardware plans failed against the $device" >&2
    exit 1
  fi
  echo "$device: $(tail -n 1 "$work/output.txt")"
  if [ -z "$log" ] || [ ! -s "$work/$log" ]; then
    echo "settings-station.txt names no log, or the log '$log' was not written" >&2
    exit 1
  fi
done
echo "log written: $log, $(wc -l <"$work/$log") lines"
