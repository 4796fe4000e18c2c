#!/usr/bin/env bash
# The run's last line says PASS or FAIL and why, whatever ended it: one row
# per way a run ends, its exit status and its last line (standard output and
# standard error together, as a console shows them).
#   last-line.sh SOURCE_DIR -- HOST_COMMAND...
set -u
source=$1
shift 2
host=("$@")
data=$source/tools/dut-host/tests/data
examples=$source/examples
ok=1
# status | last line | arguments (one word each, | apart)
rows=(
  "0|PASS|run|$examples/transmit.plan"
  "1|FAIL: 4 unmet expectations|run|$data/checks.plan"
  "1|FAIL: 1 unmet expectation|--stop-on-failure|run|$data/checks.plan"
  "2|FAIL: plan not run: nothing was called|run|$data/bad-loops.plan"
  "2|FAIL: plan not run: nothing was called|run|$data/no-such.plan"
  "0|PASS|--json|run|$examples/transmit.plan"
  "1|FAIL: 4 unmet expectations|--json|run|$data/checks.plan"
)
for row in "${rows[@]}"; do
  IFS='|' read -r -a fields <<<"$row"
  want_status=${fields[0]}
  want_line=${fields[1]}
  args=("${fields[@]:2}")
  output=$("${host[@]}" "${args[@]}" 2>&1)
  status=$?
  last=$(tr -d '\r' <<<"$output" | grep -v '^X connection to ' | tail -n 1)
  if [ "$status" != "$want_status" ] || [ "$last" != "$want_line" ]; then
    echo "last-line: ${args[*]}: status $status, last line '$last'; expected $want_status, '$want_line'" >&2
    ok=0
  fi
done
# The shell fed from a pipe: a line it did not understand.
last=$(printf 'DUT_Open => true\ndut_close\nDUT_Close => true\n' | "${host[@]}" shell 2>&1 | tail -n 1)
[ "$last" = "FAIL: 1 line not understood" ] || { echo "last-line: shell: '$last'" >&2; ok=0; }
[ "$ok" = 1 ] && echo "last-line: every run ends with its verdict"
[ "$ok" = 1 ]
