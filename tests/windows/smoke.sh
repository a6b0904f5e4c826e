#!/usr/bin/env bash
# usage: tests/windows/smoke.sh PROGRAM.exe STANDIN.dll LOG_DIR
#
# Smoke run of the Windows program under Wine (a fresh 32-bit prefix, a
# 1024x600 X server, the stand-in control library beside the program): the
# full-screen window appears, a second start exits at once, and Escape ends
# the run with exit code 0 after the driver left calibration mode.
#
#   LOG_DIR      receives the control library's log, the program's and
#                Wine's output and a screenshot
#   -h, --help   this text
#
# Exit status: 0 when every check passed, 1 on a failed check, 2 on a usage
# error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "smoke: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "smoke: wants PROGRAM.exe, STANDIN.dll and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools smoke wine wineboot wineserver winepath Xvfb xwd
require_x_steps smoke
[[ -f $1 ]] || { echo "smoke: no program at $1" >&2; exit 2; }
[[ -f $2 ]] || { echo "smoke: no stand-in library at $2" >&2; exit 2; }
exe=$(realpath "$1")
standin=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")
exe_name=$(basename "$exe")

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-smoke.XXXXXX")
# Every wait, the script's and x_step's, is written down, for the slowest step's margin.
export TC_STEPS_LOG=$work/steps.txt
program_pid=""
cleanup() {
  stop_pid "$program_pid"
  wine_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT

wine_desktop_start "$here/smoke_tablet.reg"

run_dir=$work/run
mkdir -p "$run_dir"
cp "$exe" "$run_dir/$exe_name"
cp "$standin" "$run_dir/Vara_Control.dll"
events=$logs/events.txt
: >"$events"
export VARA_CONTROL_LOG
VARA_CONTROL_LOG=$(timeout 30 winepath -w "$events")

cd "$run_dir"
wine "$exe_name" >"$logs/program.log" 2>&1 &
program_pid=$!

# The window must come up covering the screen; the wait's message says where it was if not.
window=$(x_step --limit 60 --while-pid "$program_pid" window Calibration 1024x600) ||
  fail "no window titled Calibration covered the 1024x600 screen"
echo "smoke: window $window is up"

# A second start finds the running one and leaves at once, without a call to the driver.
events_before=$(cat "$events")
second_status=0
within 60 "a second start's end" wine "$exe_name" >"$logs/second.log" 2>&1 || second_status=$?
[[ $second_status -eq 0 ]] || fail "a second start exited with $second_status, expected 0"
[[ $(cat "$events") == "$events_before" ]] || fail "a second start called the control library"
is_running "$program_pid" || fail "the running program ended when a second one started"

timeout 20 xwd -root -silent -display "$DISPLAY" -out "$logs/screen.xwd" ||
  echo "smoke: no screenshot taken" >&2

x_step key "$window" Escape || fail "the window could not be given the focus and Escape"

program_ended() { ! is_running "$program_pid"; }
wait_for 30 "the program did not end after Escape" program_ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status -eq 0 ]] || fail "the program exited with $status, expected 0"

last_event=$(tail -n1 "$events")
[[ $last_event == "control 162 -> 0" ]] ||
  fail "the driver was not told to leave calibration mode last (last event: '${last_event}')"

echo "smoke: $(slowest_step "$TC_STEPS_LOG")"
echo "smoke: events:"
sed 's/^/  /' "$events"
echo "smoke: ok"
