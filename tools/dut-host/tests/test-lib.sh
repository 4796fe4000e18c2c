# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables set here are read by the tests that source it
# What the shell tests of dut-host share: the options before the host
# command, an empty work folder, the verdict, and the paths handed to the
# host. A test takes its own leading arguments, then:
#   source "$(dirname "$0")/test-lib.sh"
#   test_begin NAME WORK_DIR "FLAG..." "$@"
# where "$@" holds what is left of its command line: options among the
# FLAGs it takes (--z-paths, --crlf, --unattended), then --, then the host
# command. It sets:
#   host      the host command (an array)
#   z_paths   1 with --z-paths: the host is dut-host.exe under Wine and
#             takes Z: paths; drive is then "Z:", else ""
#   crlf, unattended  1 with --crlf, --unattended
#   ok        1 until fail is called

test_begin() {
  test_name=$1
  work=$2
  local takes=" $3 "
  shift 3
  z_paths=0
  crlf=0
  unattended=0
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    if [[ "$takes" != *" $1 "* ]]; then
      echo "$test_name: unknown argument $1" >&2
      exit 2
    fi
    case "$1" in
      --z-paths) z_paths=1 ;;
      --crlf) crlf=1 ;;
      --unattended) unattended=1 ;;
    esac
    shift
  done
  if [ "$#" = 0 ]; then
    echo "$test_name: no -- before the host command" >&2
    exit 2
  fi
  shift # --
  host=("$@")
  drive=""
  [ "$z_paths" = 1 ] && drive=Z:
  rm -rf "$work"
  mkdir -p "$work"
  ok=1
}

fail() {
  echo "$test_name: $*" >&2
  ok=0
}

# A path as the host program takes it.
arg() { printf '%s%s' "$drive" "$1"; }

# Kills the host program started as the background job JOB, wherever it
# stands under the job (Wine starts it below a loader and a display): every
# process of the job named dut-host but the test's own runner. False when
# there was none to kill.
kill_host() {
  local job=$1 pid hosts=()
  for pid in $(test_descendants "$job"); do
    grep -q 'dut-host' "/proc/$pid/cmdline" 2>/dev/null && ! grep -q 'wine-run' "/proc/$pid/cmdline" &&
      hosts+=("$pid")
  done
  [ "${#hosts[@]}" -gt 0 ] || return 1
  kill -KILL "${hosts[@]}" 2>/dev/null
  return 0
}
test_descendants() {
  local pid child
  for pid in "$@"; do
    echo "$pid"
    for child in $(ps -o pid= --ppid "$pid"); do test_descendants "$child"; done
  done
}
