#!/usr/bin/env bash
# usage: tests/windows/reset_starter.sh PACKAGE.zip STANDIN.dll SIMULATOR LOG_DIR
#
# Unpacks the ZIP for the tablet into a fresh Wine prefix (C:\Program Files\TC,
# the stand-in control library beside the program), opens its reset starter
# through the shell as a double click does, and checks that the program runs
# with /reset: the first touch on a cross the stored calibration misses is
# taken, where a plain start of the program refuses it with the position
# error. Both runs' driver calls must be the simulator's.
#
#   SIMULATOR    the headless touch-calibrate-sim, for the runs to compare
#   LOG_DIR      receives the driver's log, Wine's output and the screens
#   -h, --help   this text
#
# Exit status: 0 when both runs held, 1 otherwise, 2 on a usage error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "reset_starter: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 4 ]]; then
  echo "reset_starter: wants PACKAGE.zip, STANDIN.dll, SIMULATOR and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools reset_starter wine wineboot wineserver winepath Xvfb xwd convert cmake
require_x_steps reset_starter
for file in "$1" "$2" "$3"; do
  [[ -f $file ]] || { echo "reset_starter: no file at $file" >&2; exit 2; }
done
package=$(realpath "$1")
standin=$(realpath "$2")
simulator=$(realpath "$3")
mkdir -p "$4"
logs=$(realpath "$4")
starter_name='Calibrate afresh (reset).cmd'

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-reset-starter.XXXXXX")
# Every wait, the script's and x_step's, is written down, for the slowest step's margin.
export TC_STEPS_LOG=$work/steps.txt
cleanup() {
  wine_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT

wine_desktop_start "$here/start_tablet.reg"

# Unpacked where a user would put it, the driver's library beside the program.
(cd "$work" && cmake -E tar xf "$package") || fail "$package could not be unpacked"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'touch-calibrate-*')
[[ -f $folder/$starter_name ]] || fail "the package holds no '$starter_name'"
install_dir="$WINEPREFIX/drive_c/Program Files/TC"
mkdir -p "$(dirname "$install_dir")"
mv "$folder" "$install_dir"
cp "$standin" "$install_dir/Vara_Control.dll"
driver_log=$logs/driver-events.txt
: >"$driver_log"
export VARA_CONTROL_LOG VARA_CONTROL_BEGIN_RESULT=0
VARA_CONTROL_LOG=$(timeout 30 winepath -w "$driver_log")

failures=0
problem() {
  echo "reset_starter: $case_name: $*"
  failures=$((failures + 1))
}
window=""
window_gone() { [[ $(x_step count Calibration) == 0 ]]; }
# ink_in XWD X Y W H: "red", "blue", "other" or "none" for the colours in that part of the screen.
ink_in() {
  convert "xwd:$1" -crop "$4x$5+$2+$3" +repage -format %c histogram:info:- 2>/dev/null |
    awk '/#FF0000/ { red = 1; next } /#0000FF/ { blue = 1; next } !/#FFFFFF/ { other = 1 }
      END { print red ? "red" : blue ? "blue" : other ? "other" : "none" }'
}
first_paint_done() {
  timeout 20 xwd -root -silent -out "$work/screen.xwd" &&
    [[ $(ink_in "$work/screen.xwd" 384 10 256 16) != none ]]
}
# The touch on the first cross has been handled: refused (the error row red) or taken (the cross
# has left the corner for the slide).
first_touch_handled() {
  timeout 20 xwd -root -silent -out "$work/screen.xwd" &&
    { [[ $(ink_in "$work/screen.xwd" 384 30 256 16) == red ]] ||
      [[ $(ink_in "$work/screen.xwd" 0 0 40 40) == none ]]; }
}

# run_case NAME EXPECTED_INK SIM_OPTION... : the program is started by `start_$NAME`; the first
# cross is touched and the error row must show EXPECTED_INK.
run_case() {
  local name=$1 expected_ink=$2
  shift 2
  case_name=$name
  : >"$driver_log"
  "start_$name"
  window=$(x_step --limit 60 --what "$case_name" window Calibration) ||
    fail "$case_name: no calibration window appeared"
  wait_for 30 "$case_name: the first paint did not come" first_paint_done
  x_step --what "$case_name" touch 20 20 || problem "the touch failed"
  wait_for 20 "$case_name: the touch on the first cross was neither refused nor taken" \
    first_touch_handled
  timeout 20 xwd -root -silent -out "$logs/$name.xwd" || problem "no screenshot"
  local ink
  ink=$(ink_in "$logs/$name.xwd" 384 30 256 16)
  [[ $ink == "$expected_ink" ]] ||
    problem "the error row shows $ink ink after the touch on the first cross, expected $expected_ink"
  x_step --what "$case_name" key "$window" Escape || problem "Escape could not be sent"
  wait_for 30 "$case_name: the run did not end after Escape" window_gone
  local expected
  printf 'down 20 20\nup 20 20\nwait 500\nkey esc\n' >"$work/sim-script.txt"
  "$simulator" --headless "$@" --registry "$here/start_tablet.reg" --script "$work/sim-script.txt" \
    --log "$work/sim-events.txt" >/dev/null 2>>"$logs/sim-stderr.txt" || true
  expected=$(grep -E '^(control|param) ' "$work/sim-events.txt" || true)
  # The stand-in writes its last line as the process ends, after the window has gone.
  local deadline=$((SECONDS + 30))
  while [[ $(cat "$driver_log") != "$expected" ]] && ((SECONDS < deadline)); do sleep 0.1; done
  [[ $(cat "$driver_log") == "$expected" ]] ||
    problem "the driver calls [$(paste -sd'|' "$driver_log")] differ from the simulator's [$(paste -sd'|' <<<"$expected")]"
}

# Opened through the shell, as Explorer opens a double-clicked file: cmd runs the starter.
start_starter() {
  (cd "$install_dir" && timeout 60 wine start /unix "$install_dir/$starter_name") \
    >>"$logs/wine.log" 2>&1 || problem "the starter could not be opened"
}
# The program itself, double-clicked: a plain start.
start_plain() {
  (cd "$install_dir" && exec wine start /unix "$install_dir/touch-calibrate.exe") \
    >>"$logs/wine.log" 2>&1 || problem "the program could not be opened"
}
run_case plain red
run_case starter none --reset

echo "reset_starter: $(slowest_step "$TC_STEPS_LOG")"
if ((failures)); then
  echo "reset_starter: $failures checks failed (logs in $logs)"
  exit 1
fi
echo "reset_starter: the starter runs the program with /reset: ok"
