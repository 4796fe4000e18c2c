#!/usr/bin/env bash
# Runs a command that writes a report, with an older report in its place
# first, then prints the report; exits with the command's status.
#   report-after-run.sh REPORT COMMAND...
set -u
report=$1
shift
echo "<older report/>" >"$report"
"$@"
status=$?
cat "$report"
exit "$status"
