#!/usr/bin/env bash
# usage: tests/scripts/try_simulator_demo.sh SOURCE_DIR
#
# Runs SOURCE_DIR/tools/try-simulator without a display in the ways a newcomer
# does and checks what it says and leaves; one line a failure, exit 1.
#
# The ways: called from another folder through a symbolic link, with relative
# paths, with options meant for the window, with options of its own in place
# of the demonstration's, on another screen, and with a dead Wayland display.
# Needs the release build tools/try-simulator makes (check-all runs it first).
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help)
    script_help
    exit 0
    ;;
  -*) echo "try_simulator_demo: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 1 && -d $1 ]] || { echo "try_simulator_demo: wants SOURCE_DIR (see --help)" >&2; exit 2; }
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-try-simulator.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/user" "$work/run"
ln -s "$root/tools/try-simulator" "$work/try"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# demo NAME ARGS...: runs the linked script from the user's folder without a display; its output
# in NAME.out and NAME.err, its status in $status.
demo() {
  local name=$1
  shift
  status=0
  (cd "$work/user" && env -u DISPLAY -u WAYLAND_DISPLAY "${env[@]}" "$work/try" "$@" \
    >"$work/$name.out" 2>"$work/$name.err") || status=$?
}
expect_line() {  # expect_line NAME LINE: NAME.out has LINE, whole
  grep -qxF -- "$2" "$work/$1.out" || fail "$1: no line '$2' in: $(cat "$work/$1.out" "$work/$1.err")"
}
demo_folder=$root/build/release/demo

# Options for the window are left out with one line; the user's own replace the demonstration's,
# with paths from the user's folder; the touches follow the screen given.
env=()
demo window --screen 800x480 --fullscreen --show-cursor --headless --summary --log events.txt
((status == 0)) || fail "window options: status $status: $(cat "$work/window.err")"
expect_line window "try-simulator: no window to show, so its options are left out: --fullscreen --show-cursor"
[[ ! -s $work/window.err ]] || fail "window options: said on standard error: $(cat "$work/window.err")"
[[ -s $work/user/events.txt ]] || fail "window options: --log events.txt did not land in the user's folder"
expect_line window "event log: events.txt"
expect_line window "screenshot: $demo_folder/screen.png (the screen as box 1, \"Calib. done\", opened)"
expect_line window "outcome: stored: the new calibration is in the registry and with the driver"
grep -q "^accuracy on 800x480: " "$work/window.out" || fail "window options: the run was not on 800x480"

# --option=value, and a registry file named relative to the user's folder.
cp "$demo_folder/registry.reg" "$work/user/t.reg"
demo equals --screen=640x480 --registry t.reg
((status == 0)) || fail "--screen=640x480 --registry t.reg: status $status: $(cat "$work/equals.err")"
grep -q "^accuracy on 640x480: " "$work/equals.out" || fail "--screen=640x480: the run was not on 640x480"

# The screenshot is said to show the box that ended the run.
demo refuses --driver-refuses
((status == 0)) || fail "--driver-refuses: status $status"
expect_line refuses "screenshot: $demo_folder/screen.png (the screen as box 1, \"Error\", opened)"
expect_line refuses "outcome: driver refused: no calibration mode, nothing stored"

# A Wayland display whose socket is gone falls back to the demonstration.
env=(WAYLAND_DISPLAY=wayland-gone XDG_RUNTIME_DIR=$work/run)
demo wayland
((status == 0)) || fail "a dead WAYLAND_DISPLAY: status $status: $(cat "$work/wayland.err")"
expect_line wayland "try-simulator: the Wayland display 'wayland-gone' is not there (no socket $work/run/wayland-gone)"
expect_line wayland "try-simulator: no display; playing the demonstration script headless"

# A refused option is the simulator's one line on standard error, with nothing said before it.
env=()
for refusal in "--screen|touch-calibrate-sim: --screen needs a value (see --help)" \
  "--screen=0x0|touch-calibrate-sim: --screen wants WIDTHxHEIGHT from 640x480 to 8192x8192, not \"0x0\" (see --help)"; do
  demo refusal "${refusal%%|*}"
  ((status == 2)) || fail "${refusal%%|*}: status $status, not 2"
  [[ ! -s $work/refusal.out && $(cat "$work/refusal.err") == "${refusal#*|}" ]] ||
    fail "${refusal%%|*}: not the one line '${refusal#*|}': $(cat "$work/refusal.out" "$work/refusal.err")"
done

((failures == 0)) || { echo "try_simulator_demo: $failures failures" >&2; exit 1; }
echo "try_simulator_demo: every case passed"
