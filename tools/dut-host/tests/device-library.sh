#!/usr/bin/env bash
# Which device library dut-host loads, and how it names it, in a folder laid
# out as a station's: dut-host and the plug-in copied into it, the simulator
# in sim/ beside them or not, a real library beside them or not.
#   device-library.sh WORK HOST PLUGIN SIMULATOR STAND_IN VERSION DRIVE [RUNNER...]
# STAND_IN is a device library that is not the simulator, VERSION its file
# version as dut-host must name it ("" when it has none). DRIVE is put
# before the paths given to dut-host ("Z:" under Wine, else ""). RUNNER
# runs the program (wine-run.sh PREFIX under Wine).
set -u
work=$1 host=$2 plugin=$3 simulator=$4 stand_in=$5 version=$6 drive=$7
shift 7
runner=("$@")
library=$(basename "$simulator")
versioned=${version:+, file version ${version//./\\.}}
# The simulator's wlm.dll carries the release's version resource; libwlm.so none.
simulator_versioned="(, file version [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+)?"
check=$(dirname "$0")/check-run.sh
examples=$(cd "$(dirname "$0")/../../../examples" && pwd)
rm -rf "$work"
ok=1

# name | files in the folder | status | options | patterns the output must match (;-separated)
cases=(
  "simulator in sim/|sim|0|--version|device library .*station[/\\\\]sim[/\\\\]$library$simulator_versioned \(the simulator\)"
  "one beside wins over sim/|sim beside|0|--version|device library .*station[/\\\\]$library$versioned \(not the simulator\)"
  "--wlm wins over one beside|sim beside|0|--wlm ${drive}$simulator --version|device library .*$library$simulator_versioned \(the simulator\)"
  "--wlm names one not the simulator|sim|0|--wlm ${drive}$stand_in --version|device library .*not-simulator[/\\\\]$library$versioned \(not the simulator\)"
  "none there|none|2|--version|no device library: give --wlm PATH.*: $library was not found beside dut-host, in sim[/\\\\]"
  "--wlm names a file of another name|sim|2|--wlm ${drive}$work/other.dll --version|^dut-host: --wlm .*other\\.dll: the plug-in imports its device library as $library and binds to a library of that name only"
  "--wlm names no file|sim|2|--wlm ${drive}$work/none/$library --version|cannot load the device library"
  "a run names it first, with station and unit|sim beside|0|--station L3 --dut-serial SN-0042 run ${drive}$examples/transmit.plan|^== dut-host [0-9.]+, plug-in .*, device library .*station[/\\\\]$library$versioned \(not the simulator\), station L3, DUT serial SN-0042$"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name files status options patterns <<<"$entry"
  folder=$work/station
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$host" "$plugin" "$folder/"
  case " $files " in *" sim "*) mkdir "$folder/sim"; cp "$simulator" "$folder/sim/" ;; esac
  case " $files " in *" beside "*) cp "$stand_in" "$folder/$library" ;; esac
  expect=()
  IFS=';' read -r -a wanted <<<"$patterns"
  for pattern in "${wanted[@]}"; do expect+=(--expect "$pattern"); done
  read -r -a words <<<"$options"
  echo "== $name"
  if ! bash "$check" "$status" "${expect[@]}" -- "${runner[@]}" "$folder/$(basename "$host")" "${words[@]}"; then
    echo "device-library: case failed: $name" >&2
    ok=0
  fi
done
rm -rf "$work"
[ "$ok" = 1 ]
