#!/usr/bin/env bash
# Qualifies the release archive as an integrator does: unpacks ARCHIVE into a
# new folder outside the build folder and runs there, under Wine, the
# simulator command of the archive's README word for word. Meanwhile the
# build folder is renamed, so that nothing in the kit can reach it through
# Wine's drive Z: (the whole file system); it gets its name back however the
# run ends. Passes when the command exits 0 and its JUnit file shows every
# plan passed, every export of NAMES called and every box stated
# (check-qualify-junit.sh); and when, from the same kit, the hardware set on
# the simulator stops before its first call naming the simulator, --wlm
# naming other.dll is refused naming both names, and without any wlm.dll the
# message says where none was found.
#
#   run-kit-under-wine.sh BUILD_DIR ARCHIVE NAMES
set -euo pipefail
build_dir=$(cd "${1:?build folder}" && pwd)
archive=${2:?archive}
names_file=${3:?list of exports}

hidden=$build_dir.hidden-for-kit-run
if [ -e "$hidden" ]; then
  echo "$hidden exists (left by a run that was killed?): remove it first" >&2
  exit 1
fi
kit_parent=$(mktemp -d)
restore() {
  if [ -d "$hidden" ] && [ ! -e "$build_dir" ]; then
    mv "$hidden" "$build_dir"
  fi
  rm -rf "$kit_parent"
}
trap restore EXIT
trap 'exit 130' INT TERM HUP

(cd "$kit_parent" && unzip -q "$archive")
kit=$(echo "$kit_parent"/*/)
kit=${kit%/}

# The README's command: the first line of a block that runs the simulator set.
command_line=$(grep -m1 '^dut-host\.exe .*qualify/simulator/' "$kit/README.md" || true)
if [ -z "$command_line" ]; then
  echo "the kit's README.md has no dut-host.exe command for qualify/simulator/" >&2
  exit 1
fi
read -r -a command_words <<<"$command_line"
junit=""
for ((i = 0; i < ${#command_words[@]}; ++i)); do
  if [ "${command_words[$i]}" = --junit ]; then
    junit=${command_words[$((i + 1))]}
  fi
done
if [ -z "$junit" ]; then
  echo "the README's command writes no JUnit file: $command_line" >&2
  exit 1
fi
echo "in $kit: wine $command_line"

# Wine's prefix lives in the build folder; it goes with it while renamed.
export WINEPREFIX=$hidden/wine-prefix-kit
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mv "$build_dir" "$hidden"
mkdir -p "$WINEPREFIX"
started=$(date +%s%N)
set +e
# The arguments go to Wine exactly as written (no shell expands the *:
# dut-host.exe does, as under cmd.exe). The wineserver is ended inside
# xvfb-run, while its display still exists.
# The other runs follow in the same session, their outputs in files of
# their own.
cp "$kit/sim/wlm.dll" "$kit/other.dll"
(cd "$kit" && timeout -k 10 240 xvfb-run -a bash -c \
  'wine "$@"; status=$?
   wine dut-host.exe --auto-ok run "qualify/hardware/*.plan" >../hardware.txt 2>&1; echo $? >>../hardware.txt
   wine dut-host.exe --wlm other.dll run "qualify/simulator/*.plan" >../other.txt 2>&1; echo $? >>../other.txt
   mv sim sim.away
   wine dut-host.exe run "qualify/simulator/*.plan" >../missing.txt 2>&1; echo $? >>../missing.txt
   mv sim.away sim
   wineserver -k >/dev/null 2>&1; wineserver -w; exit $status' \
  kit-run "${command_words[@]}") >"$kit_parent/output.txt" 2>&1
status=$?
set -e
finished=$(date +%s%N)
mv "$hidden" "$build_dir"
tail -n 3 "$kit_parent/output.txt"
echo "qualification run under Wine: $(((finished - started) / 1000000)) ms, exit status $status"

failed=0
if [ "$status" -ne 0 ]; then
  grep -E 'UNMET|error|cannot' "$kit_parent/output.txt" | head -n 20 >&2 || true
  echo "the README's simulator command exited with $status" >&2
  failed=1
fi
# Each other run: its exit status (the output's last line) and its message.
expect_stop() {
  local file=$kit_parent/$1 pattern=$2
  tr -d '\r' <"$file" >"$file.lf"
  if [ "$(tail -n 1 "$file.lf")" != 2 ] || ! grep -qE -- "$pattern" "$file.lf" ||
    grep -q -- '-> ' "$file.lf"; then
    cat "$file.lf" >&2
    echo "$1: expected exit status 2 before any call, and a line matching: $pattern" >&2
    failed=1
  else
    echo "$1: $(grep -m1 -E -- "$pattern" "$file.lf")"
  fi
}
expect_stop hardware.txt '01-identification\.plan:[0-9]+: require hardware, but the device library loaded is the simulator: .*sim\\wlm\.dll'
expect_stop other.txt '^dut-host: --wlm other\.dll: the plug-in imports its device library as wlm\.dll'
expect_stop missing.txt 'wlm\.dll was not found beside dut-host, in sim\\, or on the search path'
bash "$(dirname "$0")/check-qualify-junit.sh" "$kit/$junit" "$kit/qualify/simulator" "$names_file" ||
  failed=1
exit "$failed"
