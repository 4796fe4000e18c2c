#!/usr/bin/env bash
# Every plan the kit ships, run with the trace log on, and every session of
# its log replayed: each must end with 0 divergences. The plans run in a copy
# of their folders whose settings files each get a LOG_FILE line (and with
# --unattended an UNATTENDED,TRUE line); between them the logs hold a call
# of every export.
#   replay-shipped-plans.sh SOURCE_DIR WORK_DIR NAMES [--z-paths] [--unattended] -- HOST_COMMAND...
# NAMES: the exported names, one a line.
set -u
source_dir=$1
names=$3
source "$(dirname "$0")/test-lib.sh"
test_begin replay-shipped-plans "$2" "--z-paths --unattended" "${@:4}"

# The command-line words a plan needs (the station plan's parameters).
plan_options() {
  case "$1" in
    examples/station/station.plan) echo "--dut-serial A1700042 --param MIN_PACKETS=600" ;;
  esac
}

plans=()
for plan in "$source_dir"/qualify/simulator/*.plan "$source_dir"/examples/*.plan \
  "$source_dir"/examples/station/*.plan; do
  plans+=("${plan#"$source_dir"/}")
done
for plan in "${plans[@]}"; do
  name=$(echo "$plan" | tr '/' '_')
  name=${name%.plan}
  dir=$work/$name
  mkdir -p "$dir"
  cp -r "$source_dir/qualify" "$source_dir/examples" "$dir/"
  log=$dir/station.log
  for settings in "$dir"/qualify/simulator/*.txt "$dir"/examples/*.txt; do
    printf '\nLOG_FILE,%s\n' "$(arg "$log")" >>"$settings"
    [ "$unattended" = 1 ] && printf 'UNATTENDED,TRUE\n' >>"$settings"
  done
  # shellcheck disable=SC2046 # the options are words
  (cd "$dir" && "${host[@]}" --auto-ok $(plan_options "$plan") run "$plan") >"$dir/run.txt" 2>&1
  if [ ! -s "$log" ]; then
    fail "$plan: the run wrote no log (see $dir/run.txt)"
    continue
  fi
  # The sessions, from the replay's list of them.
  "${host[@]}" replay "$(arg "$log")" >"$dir/list.txt" 2>&1
  tags=$(tr -d '\r' <"$dir/list.txt" | sed -n 's/^  \([0-9]*\.[0-9a-f]\{8\}\.[0-9]*\)  from .*/\1/p')
  if [ -z "$tags" ]; then
    # One session only: the replay above was it.
    tags=$(tr -d '\r' <"$dir/list.txt" | sed -n 's/^replayed [0-9]* calls\{0,1\} of session \([^ ,]*\).*/\1/p')
  fi
  [ -n "$tags" ] || { fail "$plan: no session found in its log: $(head -3 "$dir/list.txt")"; continue; }
  count=0
  for tag in $tags; do
    count=$((count + 1))
    out=$dir/replay-$tag.txt
    "${host[@]}" replay --no-waits --session "$tag" "$(arg "$log")" >"$out" 2>&1
    status=$?
    summary=$(tr -d '\r' <"$out" | grep -E '^replayed [0-9]+ calls? of session ' | tail -1)
    if [ "$status" != 0 ] || ! grep -qE ', 0 divergences$' <<<"$summary"; then
      fail "$plan: session $tag: exit status $status: $(tr -d '\r' <"$out" | grep -E -A2 '^divergence|^dut-host|: ' | head -6)"
    fi
  done
  echo "== $plan: $count session(s) replayed"
done

# Between them the logs call every export.
called=$(cat "$work"/*/station.log 2>/dev/null | tr -d '\r' | sed -n 's/^[^ ]* [^ ]* [0-9]* call \([A-Za-z_]*\)(.*/\1/p' | sort -u)
missing=$(tr -d '\r' <"$names" | sort -u | comm -23 - <(echo "$called"))
[ -z "$missing" ] || fail "no log holds a call of: $(echo "$missing" | paste -sd' ')"
[ "$ok" = 1 ]
