#!/usr/bin/env bash
# Runs a command, shows its output, and checks its exit status and output.
#   check-run.sh STATUS [--expect REGEX]... [--reject REGEX]... -- COMMAND...
# Passes when the command exits with STATUS, every --expect pattern matches
# a line of its output and no --reject pattern does (grep -E).
set -u
want=$1
shift
expect=()
reject=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --expect) expect+=("$2"); shift 2 ;;
    --reject) reject+=("$2"); shift 2 ;;
    *) echo "check-run: unknown argument $1" >&2; exit 2 ;;
  esac
done
shift # --
output=$("$@" 2>&1)
status=$?
output=${output//$'\r'/} # Windows programs end their lines with CR LF
printf '%s\n' "$output"
ok=1
if [ "$status" != "$want" ]; then
  echo "check-run: exit status $status, expected $want" >&2
  ok=0
fi
for pattern in "${expect[@]+"${expect[@]}"}"; do
  if ! grep -qE -- "$pattern" <<<"$output"; then
    echo "check-run: no line matches: $pattern" >&2
    ok=0
  fi
done
for pattern in "${reject[@]+"${reject[@]}"}"; do
  if grep -qE -- "$pattern" <<<"$output"; then
    echo "check-run: a line matches what must not appear: $pattern" >&2
    ok=0
  fi
done
[ "$ok" = 1 ]
