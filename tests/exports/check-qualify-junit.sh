#!/usr/bin/env bash
# Checks the JUnit file of a run of the simulator qualification set: no
# failure or error in all, a passing suite for every plan of PLAN_FOLDER
# (named as the run named it, qualify/simulator/NN-name.plan), and a test
# case calling each function of NAMES (the exports, one a line).
#
#   check-qualify-junit.sh JUNIT PLAN_FOLDER NAMES
set -euo pipefail
report=${1:?JUnit file}
plan_folder=${2:?plan folder}
names_file=${3:?list of exports}

if [ ! -f "$report" ]; then
  echo "no JUnit file $report" >&2
  exit 1
fi
failed=0
if ! grep -q '<testsuites [^>]*failures="0" errors="0"' "$report"; then
  echo "the JUnit file counts failures or errors: $(grep -m1 '<testsuites' "$report")" >&2
  failed=1
fi
for plan in "$plan_folder"/*.plan; do
  suite="qualify/simulator/$(basename "$plan")"
  if ! grep -q "<testsuite name=\"$suite\"[^>]* failures=\"0\" errors=\"0\"" "$report"; then
    echo "no passing suite for $suite in $report" >&2
    failed=1
  fi
done
mapfile -t exports < <(grep -v '^$' "$names_file")
for name in "${exports[@]}"; do
  if ! grep -q "<testcase [^>]*name=\"[^\"]* $name(" "$report"; then
    echo "no test case calls $name" >&2
    failed=1
  fi
done
if [ "$failed" -eq 0 ]; then
  echo "every plan passed; a test case for each of the ${#exports[@]} exports"
fi
exit "$failed"
