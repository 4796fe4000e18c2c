#!/usr/bin/env bash
# Runs dut-host on a plan, sends it SIGINT (Ctrl-C) once its output shows
# LINE, and prints its output; exits with dut-host's exit status.
#   interrupt-run.sh LINE DUT-HOST ARGS...
set -u
line=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  grep -qF -- "$line" "$out" && break
  sleep 0.05
done
kill -INT "$pid"
wait "$pid"
status=$?
cat "$out"
exit "$status"
