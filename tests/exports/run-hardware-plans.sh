#!/usr/bin/env bash
# The kit's hardware plans (qualify/hardware/) against the simulator, as a
# well-behaved device: they must parse and every expectation hold, and their
# settings file's log must be written. They run twice, the second time with
# the simulator reporting another MAC address and other packet counts, so a
# plan that checked a value only the simulator gives fails there. They run
# from a copy whose settings file keeps its keys with 1 ms waits and whose
# plan waits are 0, so the test does not wait out the station's 400 ms
# channel settling, and without their require line.
#
#   run-hardware-plans.sh DUT_HOST SOURCE_DIR WORK_DIR
set -euo pipefail
dut_host=${1:?dut-host}
source_dir=${2:?source folder}
work=${3:?scratch folder}

rm -rf "$work"
mkdir -p "$work"
# As shipped they require the real device library: on the simulator they
# stop before their first call, naming the library found.
set +e
"$dut_host" run "$source_dir"/qualify/hardware/*.plan >"$work/as-shipped.txt" 2>&1
status=$?
set -e
if [ "$status" -ne 2 ] ||
  ! grep -qE '01-identification\.plan:[0-9]+: require hardware, but the device library loaded is the simulator: .*sim[/\\]+(lib)?wlm\.(so|dll)' "$work/as-shipped.txt" ||
  grep -q -- '-> ' "$work/as-shipped.txt"; then
  cat "$work/as-shipped.txt"
  echo "the hardware plans as shipped did not stop on the simulator (exit status $status)" >&2
  exit 1
fi
echo "as shipped, on the simulator: $(head -n 1 "$work/as-shipped.txt")"
cp "$source_dir"/qualify/hardware/*.plan "$source_dir"/qualify/hardware/*.txt "$work/"
# Here the simulator stands in for the device.
sed -i '/^require hardware$/d' "$work"/*.plan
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
