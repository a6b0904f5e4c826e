#!/usr/bin/env bash
# usage: tests/sim_desktop/desktop_session.sh SIMULATOR CASE
#
# Runs the desktop simulator under an X server of its own, driven by xdotool
# as a user would. CASE is one of:
#   whole-run    the four crosses clicked, OK in the dialog, a second start
#   escape       Escape, the right button, closing, full screen, Enter
#   error-boxes  the boxes of a run that cannot start
#   refusals     the files, options and displays it refuses
#
#   -h, --help   this text
#
# Fails, naming the tool, when Xvfb, xdotool or ImageMagick is missing: a
# window test that cannot run has not passed.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "desktop_session: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
case ${2:-} in
  whole-run | escape | error-boxes | refusals) ;;
  *) echo "desktop_session: wants SIMULATOR and a CASE (see --help)" >&2; exit 2 ;;
esac
simulator=$1
case_name=$2

for tool in Xvfb xdotool xwininfo xprop import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop_session $case_name: FAIL: $tool is not installed (tools/install-deps desktop)" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop-$case_name.XXXXXX")
logs=$work
# shellcheck source=../support/session_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session_helpers.sh"
sim_pid=""

fail() {
  echo "desktop_session $case_name: FAIL: $*" >&2
  # A window that could not be opened is read differently when the server itself had gone.
  if [[ -n ${x_server_pid:-} ]] && ! is_running "$x_server_pid"; then
    echo "desktop_session $case_name: the X server (pid $x_server_pid) had ended" >&2
  fi
  for log in "$work"/*.out "$work"/*.err "$work"/xvfb.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

cleanup() {
  stop_pid "$sim_pid"
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

# The simulator's files stay in the scratch folder: its data folder, its lock and its outputs.
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
# The sanitizers still check our code; the leaks they would report belong to the X and D-Bus
# libraries SDL loads.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
saved_reg=$XDG_DATA_HOME/touch-calibrate-sim/tablet.reg

# start_sim NAME ARGS...: the simulator in the background, output in NAME.out and NAME.err.
start_sim() {
  local name=$1
  shift
  "$simulator" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  sim_pid=$!
}

# finish_sim: waits for the simulator to end; its exit status in sim_status.
sim_status=""
sim_ended() {
  is_running "$sim_pid" || return 0
  read_step
  seen="it still runs${step:+ and says it $step}"
  return 1
}
finish_sim() {
  wait_for 20 "the simulator did not end" sim_ended
  sim_status=0
  wait "$sim_pid" || sim_status=$?
  sim_pid=""
}

window=""
find_window() {
  window=$(xdotool search --name '^Calibration$' 2>/dev/null | head -n1) && [[ -n $window ]] && return 0
  is_running "$sim_pid" && seen="no window named Calibration yet" || seen="the simulator had ended"
  return 1
}

# read_step: what the simulator says its run is doing, on its window (_TC_CALIBRATION_STEP, in
# the words of a summary: "was waiting for the top-left cross"), in `step`; empty when it says
# nothing. A cross looks the same sliding and at rest, and a touch during a slide is ignored:
# every touch waits for the run's own word that its cross waits.
step=""
read_step() {
  step=$(xprop -id "$window" -notype _TC_CALIBRATION_STEP 2>/dev/null |
    sed -n 's/^_TC_CALIBRATION_STEP = "\(.*\)"$/\1/p')
}
# at_step WORDS: the run says it WORDS ("was waiting for the top-left cross").
at_step() {
  read_step
  [[ $step == "$1" ]] && return 0
  seen="the simulator says it ${step:-nothing (no _TC_CALIBRATION_STEP on its window)}"
  return 1
}
# past_corner NAME: the run has taken the touch of that corner's cross and moved on.
past_corner() {
  read_step
  [[ -n $step && $step != "was waiting for the $1 cross" && $step != "had the pen down on the $1 cross" ]] &&
    return 0
  seen="the simulator says it ${step:-nothing}"
  return 1
}

# pixel X Y: the colour at (X, Y) of the simulator's window, as #RRGGBB.
pixel() {
  import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1
}
is_colour() {
  local got
  got=$(pixel "$1" "$2")
  [[ $got == "$3" ]] && return 0
  seen="the pixel at ($1, $2) was ${got:-unreadable}"
  return 1
}

# A cross's diagonal passes 10 pixels up and left of its centre.
cross_shown() { is_colour $(($1 - 10)) $(($2 - 10)) "#0000FF"; }
cross_gone() { is_colour $(($1 - 10)) $(($2 - 10)) "#FFFFFF"; }

# touch X Y: press, a move one pixel on and the lift, in window coordinates.
touch() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 \
    mousemove --window "$window" $(($1 + 1)) "$2" mouseup 1
}

dialog=""
find_dialog() {
  dialog=$(xwininfo -name "$1" 2>/dev/null | awk '/Window id:/ {print $4}') && [[ -n $dialog ]] && return 0
  read_step
  seen="no window \"$1\"${step:+; the simulator says it $step}"
  is_running "$sim_pid" || seen="no window \"$1\"; the simulator had ended"
  return 1
}

# dialog_centred: the dialog stands centred over the simulator's window, as the platform places a
# message box over its owner (to the pixel of rounding).
dialog_centred() {
  local box owner
  box=$(xwininfo -id "$dialog" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print 2 * x + w, 2 * y + h}')
  owner=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print 2 * x + w, 2 * y + h}')
  local bx=${box% *} by=${box#* } ox=${owner% *} oy=${owner#* }
  ((bx - ox <= 1 && ox - bx <= 1 && by - oy <= 1 && oy - by <= 1)) && return 0
  seen="the dialog's centre (doubled) is at ($box), the window's at ($owner)"
  return 1
}

# click_ok TITLE: clicks the leftmost button (OK) of the dialog of that title, found by the
# buttons' face colour, once it stands centred over the window.
click_ok() {
  wait_for 10 "no dialog \"$1\"" find_dialog "$1"
  local geometry origin_x origin_y box
  wait_for 5 "the dialog \"$1\" is not centred over the window" dialog_centred
  geometry=$(xwininfo -id "$dialog")
  origin_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
  origin_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
  import -window "$dialog" "$work/dialog.png"
  # The bounding box of the button faces, e.g. "168x30+27+57".
  box=$(convert "$work/dialog.png" -fill black +opaque "rgb(225,225,225)" -fill white \
    -opaque "rgb(225,225,225)" -trim -format '%wx%h%X%Y' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no buttons found in the dialog ($box)"
  xdotool mousemove $((origin_x + BASH_REMATCH[3] + 10)) \
    $((origin_y + BASH_REMATCH[4] + BASH_REMATCH[2] / 2)) click 1
}

expect_in() {
  grep -qF -- "$2" "$work/$1" || fail "$1 lacks \"$2\""
}

# The crosses of a 1024 x 600 screen, in the order of the run, and where each is touched.
crosses=("20 20" "20 580" "1000 580" "1000 20")
touches=("23 18" "22 583" "996 578" "1003 22")
corner_names=(top-left bottom-left bottom-right top-right)

# cross_waits K X Y: the run says it waits for corner K's cross, and the window shows it at
# (X, Y).
cross_waits() {
  wait_for 10 "the ${corner_names[$1]} cross was not waited for" \
    at_step "was waiting for the ${corner_names[$1]} cross"
  wait_for 10 "the ${corner_names[$1]} cross waited for but not shown at ($2, $3)" cross_shown "$2" "$3"
}

# touch_four_crosses: touches each cross beside it once the run waits for it, and waits for the
# run to take the touch and the cross to go.
touch_four_crosses() {
  local k x y tx ty
  for k in 0 1 2 3; do
    read -r x y <<<"${crosses[$k]}"
    cross_waits "$k" "$x" "$y"
    read -r tx ty <<<"${touches[$k]}"
    touch "$tx" "$ty"
    wait_for 10 "the touch beside the ${corner_names[$k]} cross was not taken" \
      past_corner "${corner_names[$k]}"
    # An accepted touch slides the cross away (the last one is erased).
    wait_for 10 "the ${corner_names[$k]} cross did not go" cross_gone "$x" "$y"
  done
}

whole_run() {
  x_server_start 1280x800
  start_sim first --report "$work/report.png"
  wait_for 20 "no window" find_window
  [[ -f $saved_reg ]] || fail "the first start did not make $saved_reg"
  cp "$saved_reg" "$work/builtin.reg"

  # A second start while this one runs ends at once with 0, and this one carries on.
  within 20 "the second start" "$simulator" >"$work/second.out" 2>"$work/second.err" ||
    fail "the second start ended with $?"
  [[ $(xdotool search --name '^Calibration$' | wc -l) -eq 1 ]] || fail "the second start opened a window"

  touch_four_crosses
  click_ok "Calib. done"
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "the run ended with $sim_status"

  # The summary: the device key, the values pushed, and each corner's touch against its cross.
  [[ $(head -n1 "$work/first.out") == "touch the four crosses in the window (Escape, the right button or closing quits)" ]] ||
    fail "the window's start did not begin by saying what to do: $(head -n1 "$work/first.out")"
  expect_in first.out 'device key: HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Enum\ACPI\PNP0F13 (instance 4&1a2b3c4d&0)'
  expect_in first.out 'calibration before: VARA_X_offset 1024, VARA_X_gain 0, VARA_X_gain_div 100, VARA_Y_offset 1024, VARA_Y_gain 0, VARA_Y_gain_div 100'
  local tx ty
  for k in 0 1 2 3; do
    read -r x y <<<"${crosses[$k]}"
    read -r tx ty <<<"${touches[$k]}"
    # Both samples are the move's and the lift's, one pixel right of the press.
    expect_in first.out "$(printf '%s cross (%d, %d): 2 samples around (%d, %d), off by (%+d, %+d)' \
      "${corner_names[$k]}" "$x" "$y" $((tx + 1)) "$ty" $((tx + 1 - x)) $((ty - y)))"
  done
  expect_in first.out "registry saved to $saved_reg"
  [[ -s $work/report.png ]] || fail "no picture of the run"

  # The registry file holds what the driver was given.
  local pushed x_max x_min x_offset y_max y_min y_offset
  pushed=$(grep '^pushed to the driver: ' "$work/first.out") || fail "nothing pushed"
  [[ $pushed =~ X\ max\ (-?[0-9]+),\ min\ (-?[0-9]+),\ offset\ (-?[0-9]+)\;\ Y\ max\ (-?[0-9]+),\ min\ (-?[0-9]+),\ offset\ (-?[0-9]+) ]] ||
    fail "unreadable: $pushed"
  x_max=${BASH_REMATCH[1]} x_min=${BASH_REMATCH[2]} x_offset=${BASH_REMATCH[3]}
  y_max=${BASH_REMATCH[4]} y_min=${BASH_REMATCH[5]} y_offset=${BASH_REMATCH[6]}
  local name value saved_text
  # Saved as the registry editor saves: UTF-16LE.
  saved_text=$(iconv -f UTF-16 -t UTF-8 "$saved_reg") || fail "$saved_reg is not UTF-16"
  for name in X_MAX:$x_max X_MIN:$x_min X_offset:$x_offset Y_MAX:$y_max Y_MIN:$y_min Y_offset:$y_offset; do
    value=$(printf 'dword:%08x' "$((${name#*:} & 0xFFFFFFFF))")
    grep -qF "\"VARA_${name%%:*}\"=$value" <<<"$saved_text" || fail "$saved_reg lacks VARA_${name%%:*}=$value"
  done
  grep -qF '"DoubleClickWidth"="30"' <<<"$saved_text" || fail "the double-click area was not saved"
  cmp -s "$saved_reg" "$work/builtin.reg" && fail "the registry file did not change"
  return 0
}

escape() {
  x_server_start 1280x800
  # A tablet whose double-click area is already set: Escape then changes nothing at all.
  echo "key esc" | within 20 "the headless run making a registry" \
    "$simulator" --headless --script - --save-registry "$work/tablet.reg" --log /dev/null ||
    fail "the starting registry could not be made"
  cp -p "$work/tablet.reg" "$work/before.reg"
  local stamp
  stamp=$(stat -c %Y.%i "$work/tablet.reg")
  start_sim escape --registry "$work/tablet.reg"
  wait_for 20 "no window" find_window
  cross_waits 0 20 20
  xdotool mousemove --window "$window" 500 300 key Escape
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "Escape ended the run with $sim_status"
  cmp -s "$work/tablet.reg" "$work/before.reg" || fail "Escape changed the registry file"
  [[ $(stat -c %Y.%i "$work/tablet.reg") == "$stamp" ]] ||
    fail "Escape rewrote the registry file"
  expect_in escape.out "pushed to the driver: nothing"
  expect_in escape.out "registry unchanged: $work/tablet.reg"
  [[ $(tail -n1 "$work/escape.out") == "outcome: cancelled: nothing stored" ]] ||
    fail "the window's summary does not end with the run's outcome"

  # A log that fails only after the run (a full disk) ends it with 2 and says what was saved.
  start_sim full --registry "$work/tablet.reg" --log /dev/full --screenshot "$work/full.png"
  wait_for 20 "no window" find_window
  cross_waits 0 20 20
  xdotool mousemove --window "$window" 500 300 key Escape
  finish_sim
  [[ $sim_status -eq 2 ]] || fail "a log on a full disk ended the run with $sim_status"
  expect_in full.err "/dev/full: cannot be written (No space left on device); saved all the same: the screenshot to $work/full.png"
  # The window's summary names the files as the headless one does.
  expect_in full.out "screenshot: $work/full.png (the screen at the end of the run)"
  [[ $(wc -l <"$work/full.err") -eq 1 ]] || fail "a full disk was told in more than one line"
  [[ -s $work/full.png ]] || fail "the screenshot was not saved beside the failed log"
  [[ ! -e $saved_reg ]] || fail "a --registry run made the default file"

  # The right button quits the same way, here after the first corner was taken.
  start_sim right --registry "$work/tablet.reg"
  wait_for 20 "no window" find_window
  cross_waits 0 20 20
  touch 20 20
  cross_waits 1 20 580
  xdotool mousemove --window "$window" 500 300 click 3
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "the right button ended the run with $sim_status"
  cmp -s "$work/tablet.reg" "$work/before.reg" || fail "the right button changed the registry file"
  expect_in right.out "top-left cross (20, 20): 2 samples around (21, 20)"
  expect_in right.out "bottom-left cross (20, 580): no touch taken"

  # Being asked to end (SIGTERM, as a desktop session does) closes the window as its close
  # button does.
  start_sim terminated --registry "$work/tablet.reg"
  wait_for 20 "no window" find_window
  cross_waits 0 20 20
  kill -TERM "$sim_pid"
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "closing the window ended the run with $sim_status"
  cmp -s "$work/tablet.reg" "$work/before.reg" || fail "closing the window changed the registry"
  expect_in terminated.out "pushed to the driver: nothing"

  # Full screen: the simulated screen takes the display's size, and the program its metrics.
  start_sim fullscreen --fullscreen --registry "$work/tablet.reg"
  wait_for 20 "no window" find_window
  cross_waits 0 20 20
  xwininfo -id "$window" | grep -q 'Width: 1280' || fail "the full-screen window is not 1280 wide"
  xwininfo -id "$window" | grep -q 'Height: 800' || fail "the full-screen window is not 800 high"
  touch 20 20
  cross_waits 1 20 780
  xdotool mousemove --window "$window" 500 300 key Escape
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "the full-screen run ended with $sim_status"
  expect_in fullscreen.out "bottom-left cross (20, 780): no touch taken"

  # Enter at the question takes its default button, Cancel: nothing stored.
  start_sim enter --registry "$work/tablet.reg"
  wait_for 20 "no window" find_window
  touch_four_crosses
  wait_for 10 "no question" find_dialog "Calib. done"
  # Focused as a window manager would focus a new dialog (there is none on this X server).
  xdotool windowfocus --sync "$dialog" key Return
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "Enter at the question ended the run with $sim_status"
  cmp -s "$work/tablet.reg" "$work/before.reg" || fail "Enter at the question changed the registry"
  expect_in enter.out "not confirmed, so neither stored nor pushed"
}

# refused STATUS WHAT ARGS...: the simulator ends with STATUS and one line on standard error
# holding WHAT.
refused() {
  local status=$1 what=$2
  shift 2
  local got=0
  within 20 "the refused start $*" "$simulator" "$@" >"$work/refused.out" 2>"$work/refused.err" || got=$?
  [[ $got -eq $status ]] || fail "$* ended with $got, not $status"
  grep -qF -- "$what" "$work/refused.err" || fail "$* did not say \"$what\""
  [[ $(wc -l <"$work/refused.err") -eq 1 ]] || fail "$* said more than one line"
  # Nothing before the refusal: no word of touching crosses that never came.
  [[ ! -s $work/refused.out ]] || fail "$* said on standard output: $(head -n1 "$work/refused.out")"
}

refusals() {
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel]\r\n"Broken"=dword:xyz\r\n' \
    >"$work/broken.reg"
  cp -p "$work/broken.reg" "$work/broken.before"
  echo "key esc" | within 20 "the headless run making a registry" \
    "$simulator" --headless --script - --save-registry "$work/good.reg" --log /dev/null ||
    fail "a registry file could not be made"
  # No display, or one that does not answer: one line of our own, none of SDL's about the
  # session (XDG_RUNTIME_DIR unset, as in a bare shell). The lock is then taken in TMPDIR, here
  # the scratch folder's, so that no other simulator on the machine is seen, nor sees this one.
  (
    unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
    refused 2 "use --headless" --registry "$work/good.reg"
    DISPLAY=:4093 refused 2 "no display to open the window on" --registry "$work/good.reg"
    # The lock is taken in TMPDIR (where TMPDIR is no folder, the start says so) and removed at
    # exit: nothing is left there.
    [[ -z $(ls -A "$TMPDIR") ]] || fail "the refused starts left in TMPDIR: $(ls -A "$TMPDIR")"
    TMPDIR=$work/no-such-tmp refused 2 \
      "$work/no-such-tmp/touch-calibrate-sim-$(id -u).lock: the lock file cannot be opened" \
      --registry "$work/good.reg"
  ) || fail "without a display"
  x_server_start 1280x800
  # An output that cannot be made refuses the run before the window opens.
  refused 2 "$work/no-such-folder/events.txt: cannot be written (No such file or directory)" --registry "$work/good.reg" \
    --log "$work/no-such-folder/events.txt"
  refused 2 "$work/no-such-folder/report.png: cannot be written" \
    --report "$work/no-such-folder/report.png"
  # A screen the display cannot show whole is refused with the display's size.
  # The same words as tools/try-windows's refusal.
  refused 2 "touch-calibrate-sim: --screen 1366x900 is larger than the display (1280x800); give a smaller --screen (see --help)" \
    --screen 1366x900
  refused 2 "--help" --frobnicate
  refused 2 "$work/broken.reg:4:" --registry "$work/broken.reg"
  cmp -s "$work/broken.reg" "$work/broken.before" || fail "a refused file was changed"
  # The outputs are made before the registry is read, and removed again when it refuses the run.
  refused 2 "$work/missing.reg: cannot be read (No such file or directory)" --registry "$work/missing.reg" \
    --log "$work/refused-events.txt" --screenshot "$work/refused-shot.png" --report "$work/refused-report.png"
  [[ ! -e $work/missing.reg ]] || fail "a missing --registry file was made"
  for output in refused-events.txt refused-shot.png refused-report.png; do
    [[ ! -e $work/$output ]] || fail "a refused start left $output behind"
  done
  refused 2 "--fullscreen takes the display's size" --fullscreen --screen 800x480
  refused 2 "--script plays a pen script without a window" --script "$work/broken.reg"
  [[ ! -e $saved_reg ]] || fail "a refused start made the default registry file"
}

# A rotated screen on a tablet without the device: the rotation's box, then the quit it asked
# for closes the next box before anyone sees it.
error_boxes() {
  x_server_start 1280x800
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Tarnhel\\OrvekManager]\r\n"rotation"=dword:00000001\r\n' \
    >"$work/rotated.reg"
  start_sim rotated --registry "$work/rotated.reg" --log "$work/rotated.log"
  wait_for 20 "no rotation box" find_dialog "Error"
  xdotool windowfocus --sync "$dialog" key Return
  finish_sim
  [[ $sim_status -eq 0 ]] || fail "the run ended with $sim_status"
  grep -qF 'box "Error" "\xC8\xAD' "$work/rotated.log" || fail "no rotation box in the log"
  grep -qF '"Registry not found \n   Quit program" 0 -> ' "$work/rotated.log" ||
    fail "no second box in the log"
  expect_in rotated.out "device key: none found"
}

case $case_name in
  whole-run) whole_run ;;
  error-boxes) error_boxes ;;
  escape) escape ;;
  refusals) refusals ;;
  *) fail "unknown case" ;;
esac
echo "desktop_session $case_name: ok"
