#!/usr/bin/env bash
# Checks the JUnit file of a run of the simulator qualification set: no
# failure or error in all, a passing suite for every plan of PLAN_FOLDER
# (named as the run named it, qualify/simulator/NN-name.plan), and a test
# case calling each function of NAMES (the exports, one a line), and every
# box the run showed stated by a plan: as many boxes in the report as box
# lines in the plans (none stands in a loop; a stated box that did not come
# up, or came up otherwise, fails its case).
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
stated=$(cat "$plan_folder"/*.plan | grep -cE '^box "' || true)
shown=$(grep -oE '(^|<system-out>)box &quot;' "$report" | wc -l)
if [ "$stated" -eq 0 ] || [ "$shown" -ne "$stated" ]; then
  echo "the run showed $shown boxes, the plans state $stated" >&2
  failed=1
fi
if grep -qE '^ +(box|no box)' "$plan_folder"/*.plan; then
  echo "a box line stands in a loop: the count of stated boxes would not hold" >&2
  failed=1
fi
if [ "$failed" -eq 0 ]; then
  echo "every plan passed; a test case for each of the ${#exports[@]} exports; $shown boxes, each stated"
fi
exit "$failed"
