#!/usr/bin/env bash
# usage: tests/windows/start_cases.sh PROGRAM.exe STANDIN.dll LAUNCHER.exe
#                                     SIMULATOR LOG_DIR [TRIALS]
#
# Starts the Windows program under Wine (a fresh prefix, a 1024x600 X server,
# the stand-in control library beside the program in C:\Program Files\TC)
# the ways Windows and its users start it, through the launcher with exact
# command lines: TRIALS times (default 10) two copies at the same moment and
# once eight, which must give one run and copies that end at once with 0; an
# unquoted path with a blank, a plain word, unknown switches and /reset, whose
# runs must call the driver as the simulator's do and take the first touch as
# it does; the help switches, which must show the usage box and nothing else;
# second starts with arguments while a run is under way, which must end
# silently; a start while the help box is open, which must calibrate; a start
# minimized (start /min), whose window must be shown and painted; the
# program's instance name held by an event (the program must run) and by a
# mutex nobody may open (the program must end at once, silently).
#
#   SIMULATOR    the headless touch-calibrate-sim, for the runs to compare
#   LOG_DIR      receives the launcher's reports, Wine's traces, the driver's
#                log and the screenshots
#   -h, --help   this text
#
# Exit status: 0 when every case held, 1 otherwise, 2 on a usage error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "start_cases: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 5 && $# -ne 6 ]]; then
  echo "start_cases: wants PROGRAM.exe, STANDIN.dll, LAUNCHER.exe, SIMULATOR and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools start_cases wine wineboot wineserver winepath Xvfb xwd convert
require_x_steps start_cases
for file in "$1" "$2" "$3" "$4"; do
  [[ -f $file ]] || { echo "start_cases: no file at $file" >&2; exit 2; }
done
exe=$(realpath "$1")
standin=$(realpath "$2")
launcher=$(realpath "$3")
simulator=$(realpath "$4")
mkdir -p "$5"
logs=$(realpath "$5")
trials=${6:-10}
[[ $trials =~ ^[1-9][0-9]*$ ]] || { echo "start_cases: TRIALS must be a count, not '$trials'" >&2; exit 2; }

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-start-cases.XXXXXX")
# Every wait, the script's and x_step's, is written down, for the slowest step's margin.
export TC_STEPS_LOG=$work/steps.txt
launcher_pid=""
cleanup() {
  stop_pid "$launcher_pid"
  wine_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT

wine_desktop_start "$here/start_tablet.reg"

# Where an installer puts the program, with the driver's library beside it.
install_dir="$WINEPREFIX/drive_c/Program Files/TC"
mkdir -p "$install_dir"
cp "$exe" "$install_dir/touch-calibrate.exe"
cp "$standin" "$install_dir/Vara_Control.dll"
cp "$launcher" "$work/launcher.exe"
program='C:\Program Files\TC\touch-calibrate.exe'
driver_log=$logs/driver-events.txt
: >"$driver_log"
export VARA_CONTROL_LOG VARA_CONTROL_BEGIN_RESULT=0
VARA_CONTROL_LOG=$(timeout 30 winepath -w "$driver_log")
# The msgbox channel is the only way to read a box's text from outside the program.
export WINEDEBUG=-all,+msgbox

failures=0
problem() {
  echo "start_cases: $case_name: $*"
  failures=$((failures + 1))
}

# launch NAME COPIES COMMAND_LINE: the launcher starts COPIES copies under the command line at
# once, in the background; it reports each copy's end in $work/NAME.out, Wine's trace of the
# copies goes to $logs/NAME.trace.
launch() {
  printf '%s\n' "$3" >"$work/$1.txt"
  : >"$work/$1.out"
  (cd "$work" && exec wine launcher.exe --copies "$2" "$1.txt" >"$1.out" 2>"$logs/$1.trace") &
  launcher_pid=$!
  current=$1
}
ended_count() { wc -l <"$work/$current.out"; }
# The exit statuses of the copies that ended, in the order they ended.
ended_statuses() { awk '{ print $3 }' "$work/$current.out" | paste -sd' '; }
launcher_done() {
  ! is_running "$launcher_pid" || return 1
  wait "$launcher_pid" || problem "the launcher failed: $(cat "$work/$current.out")"
  launcher_pid=""
  cp "$work/$current.out" "$logs/$current.out"
}
# The viewable windows titled so now: one look at the X server, no wait.
windows_titled() { x_step count "$1" || fail "the X server could not be asked for the windows"; }
boxes_opened() { grep -ac 'trace:msgbox:MSGBOX_OnInit' "$logs/$current.trace" || true; }
box_text() { sed -n 's/.*trace:msgbox:MSGBOX_OnInit L"\(.*\)"\r\{0,1\}$/\1/p' "$logs/$current.trace" | head -n1; }

calibration_window=""
# calibration_window_up: waits for the calibration window to be viewable; its id goes to
# calibration_window.
calibration_window_up() {
  calibration_window=$(x_step --limit 60 --while-pid "$launcher_pid" --what "$case_name" \
    window Calibration) || fail "$case_name: no calibration window appeared"
}
first_paint_done() {
  timeout 20 xwd -root -silent -out "$work/screen.xwd" &&
    [[ $(ink_in "$work/screen.xwd" 384 10 256 16) != none ]]
}
# ink_in XWD X Y W H: "red", "blue", "other" or "none" for the colours in that part of the screen.
ink_in() {
  convert "xwd:$1" -crop "$4x$5+$2+$3" +repage -format %c histogram:info:- 2>/dev/null |
    awk '/#FF0000/ { red = 1; next } /#0000FF/ { blue = 1; next } !/#FFFFFF/ { other = 1 }
      END { print red ? "red" : blue ? "blue" : other ? "other" : "none" }'
}
# Escape once the calibration window has taken the focus.
send_escape() {
  x_step --what "$case_name" key "$calibration_window" Escape || problem "Escape could not be sent"
}
touch_at() {
  x_step --what "$case_name" touch "$1" "$2" || problem "the touch at $1,$2 failed"
}
# The touch on the first cross has been handled: refused (the error row red) or taken (the cross
# has left the corner for the slide).
first_touch_handled() {
  timeout 20 xwd -root -silent -out "$work/screen.xwd" &&
    { [[ $(ink_in "$work/screen.xwd" 384 30 256 16) == red ]] ||
      [[ $(ink_in "$work/screen.xwd" 0 0 40 40) == none ]]; }
}

# The simulator's driver calls for the same input: the control lines of its event log.
sim_driver_calls() {
  "$simulator" --headless "$@" --registry "$here/start_tablet.reg" --script "$work/sim-script.txt" \
    --log "$work/sim-events.txt" >/dev/null 2>>"$logs/sim-stderr.txt" || true
  grep -E '^(control|param) ' "$work/sim-events.txt" || true
}

# --- copies started together: exactly one runs ------------------------------------------------
together_started=0 together_ran=0 together_copies=0 together_trials=0
# The copies but one have ended, or more than one window is up.
together_settled() {
  (($(ended_count) >= together_copies - 1)) || (($(windows_titled Calibration) > 1))
}
# The copies but one have ended and their windows, had any come up, are gone with them.
together_ended() {
  (($(ended_count) >= together_copies - 1)) && (($(windows_titled Calibration) == 1))
}
together() {
  local trial=$1 copies=$2 windows
  case_name="$copies copies at once, trial $trial"
  : >"$driver_log"
  launch "together-$copies-$trial" "$copies" "\"$program\""
  calibration_window_up
  together_copies=$copies
  wait_for 30 "$case_name: the other copies did not end while one ran" together_settled
  # A copy that ran as well keeps its window up: this wait then runs out, and the count says so.
  local deadline=$((SECONDS + 10))
  until together_ended || ((SECONDS >= deadline)); do sleep 0.1; done
  windows=$(windows_titled Calibration)
  together_started=$((together_started + copies))
  together_ran=$((together_ran + windows))
  together_trials=$((together_trials + 1))
  # Copies that ran as well stay up and would spoil every later case.
  ((windows == 1)) || fail "$case_name: $copies copies started, $windows ran; the driver log:" \
    "[$(paste -sd'|' "$driver_log")]"
  [[ $(ended_statuses) == "$(yes 0 | head -n $((copies - 1)) | paste -sd' ')" ]] ||
    problem "the other copies ended with [$(ended_statuses)], expected 0 each"
  [[ $(cat "$driver_log") == "control 163 -> 0" ]] ||
    problem "the driver log while one runs is [$(paste -sd'|' "$driver_log")], expected one calibration-mode request"
  wait_for 30 "$case_name: the paint did not come" first_paint_done
  send_escape
  wait_for 30 "$case_name: the run did not end after Escape" launcher_done
  [[ $(ended_count) -eq $copies && $(ended_statuses) == *0 ]] ||
    problem "the run ended with [$(ended_statuses)]"
  printf 'key esc\n' >"$work/sim-script.txt"
  [[ $(cat "$driver_log") == "$(sim_driver_calls)" ]] ||
    problem "the driver calls [$(paste -sd'|' "$driver_log")] differ from the simulator's [$(sim_driver_calls | paste -sd'|')]"
}
for ((t = 1; t <= trials; t++)); do together "$t" 2; done
together 1 8
# Each trial starts its copies together and one of them must run: the count says so per trial.
if ((together_ran == together_trials)); then
  echo "start_cases: copies started together: $together_started copies in $together_trials trials, one ran in each"
else
  echo "start_cases: copies started together: $together_started copies in $together_trials trials, $together_ran ran"
fi

# --- starts that show the usage box and do nothing else ---------------------------------------
usage_text='touch-calibrate [/reset]\n\n/reset: test the touches against the\ndefault calibration, not the stored one:\nfor a stored calibration so far off that\nthe crosses cannot be met.\n\n/?: show this text.'
# The box traced by Wine, so that its text can be read.
box_traced() { (($(boxes_opened) >= 1)); }
usage_case() {
  local name=$1 command_line=$2 expected=$3
  case_name="usage: $command_line"
  : >"$driver_log"
  launch "$name" 1 "$command_line"
  box_window=$(x_step --limit 60 --while-pid "$launcher_pid" --what "$case_name" \
    window 'Touch Calibrate') || fail "$case_name: no box titled Touch Calibrate appeared"
  wait_for 20 "$case_name: Wine did not trace the box's text" box_traced
  [[ $(windows_titled Calibration) == 0 ]] || problem "a calibration window is up with the box"
  [[ $(box_text) == "$expected" ]] || problem "the box says [$(box_text)], expected [$expected]"
  x_step --what "$case_name" answer "$box_window" Return || problem "the box could not be answered"
  wait_for 30 "$case_name: the program did not end after the box" launcher_done
  [[ $(ended_statuses) == 0 ]] || problem "ended with [$(ended_statuses)], expected 0"
  [[ $(boxes_opened) -eq 1 ]] || problem "$(boxes_opened) boxes opened, expected one"
  [[ ! -s $driver_log ]] || problem "the driver was called: [$(paste -sd'|' "$driver_log")]"
}
# The runs above set the double-click area; back to the default, for the check below.
timeout 60 wine reg add 'HKCU\Control Panel\Mouse' /v DoubleClickWidth /d 4 /f \
  >>"$logs/wine.log" 2>&1 || fail "the double-click width could not be set back"
n=0
for switch in '/?' '-?' '-h' '--help' '/help' '/HELP'; do
  n=$((n + 1))
  usage_case "help-$n" "\"$program\" $switch" "$usage_text"
done
usage_case help-unquoted "$program /?" "$usage_text"
usage_case help-among-unknown "\"$program\" --verbose /? /x" "$usage_text"
# None of them reached the run's start, which sets the double-click area.
case_name="usage boxes"
mouse=$(timeout 60 wine reg query 'HKCU\Control Panel\Mouse' /v DoubleClickWidth 2>/dev/null | tr -d '\r')
[[ $mouse == *'REG_SZ    4'* ]] || problem "the double-click width changed: $mouse"

# --- starts that run: the first touch on a cross that the stored calibration misses -----------
run_case() {
  local name=$1 command_line=$2 expected_ink=$3
  shift 3
  case_name="run: $command_line"
  : >"$driver_log"
  launch "$name" 1 "$command_line"
  calibration_window_up
  wait_for 30 "$case_name: the first paint did not come" first_paint_done
  touch_at 20 20
  wait_for 20 "$case_name: the touch on the first cross was neither refused nor taken" \
    first_touch_handled
  timeout 20 xwd -root -silent -out "$logs/$name.xwd" || problem "no screenshot"
  local ink
  ink=$(ink_in "$logs/$name.xwd" 384 30 256 16)
  [[ $ink == "$expected_ink" ]] || problem "the error row shows $ink ink after the touch, expected $expected_ink"
  send_escape
  wait_for 30 "$case_name: the run did not end after Escape" launcher_done
  [[ $(ended_statuses) == 0 ]] || problem "ended with [$(ended_statuses)], expected 0"
  [[ $(boxes_opened) -eq 0 ]] || problem "$(boxes_opened) boxes opened"
  printf 'down 20 20\nup 20 20\nwait 500\nkey esc\n' >"$work/sim-script.txt"
  [[ $(cat "$driver_log") == "$(sim_driver_calls "$@")" ]] ||
    problem "the driver calls [$(paste -sd'|' "$driver_log")] differ from the simulator's [$(sim_driver_calls "$@" | paste -sd'|')]"
}
run_case unquoted "$program" red
run_case plain-word "\"$program\" hello" red
run_case unknown-switch "\"$program\" /x" red
run_case unknown-with-reset "\"$program\" hello --verbose /reset" none --reset
run_case reset "\"$program\" /reset" none --reset
run_case unquoted-reset "$program -RESET" none --reset

# --- second starts with arguments while a run is under way -------------------------------------
case_name="second starts"
: >"$driver_log"
launch first 1 "\"$program\""
first_pid=$launcher_pid
calibration_window_up
wait_for 30 "$case_name: the first paint did not come" first_paint_done
n=0
for arguments in '/x' '/?' '/reset' 'hello' ''; do
  n=$((n + 1))
  case_name="second start: $arguments"
  printf '%s\n' "\"$program\" $arguments" >"$work/second-$n.txt"
  status=0
  (cd "$work" && within 60 "$case_name: the second start's end" wine launcher.exe "second-$n.txt") \
    >"$logs/second-$n.out" 2>"$logs/second-$n.trace" || status=$?
  ((status != 124)) || problem "the second start did not end within 60 s"
  ((status == 0 || status == 124)) || problem "the launcher ended with $status"
  [[ $(awk '{ print $3 }' "$logs/second-$n.out") == 0 ]] ||
    problem "ended with [$(cat "$logs/second-$n.out")], expected 0"
  ! grep -aq 'trace:msgbox:MSGBOX_OnInit' "$logs/second-$n.trace" || problem "it opened a box"
  [[ $(cat "$driver_log") == "control 163 -> 0" ]] ||
    problem "the driver log is [$(paste -sd'|' "$driver_log")]"
  is_running "$first_pid" || problem "the running copy ended"
done
case_name="second starts"
launcher_pid=$first_pid current=first
[[ $(windows_titled Calibration) -eq 1 ]] || problem "not one calibration window"
send_escape
wait_for 30 "$case_name: the run did not end after Escape" launcher_done
[[ $(ended_statuses) == 0 ]] || problem "the first copy ended with [$(ended_statuses)]"

# --- a start while the help box is open calibrates: the help is no run ------------------------
case_name="a start during the help box"
: >"$driver_log"
launch help-open 1 "\"$program\" /?"
help_pid=$launcher_pid
help_box=$(x_step --limit 60 --while-pid "$help_pid" --what "$case_name" window 'Touch Calibrate') ||
  fail "$case_name: no help box appeared"
launch during-help 1 "\"$program\""
calibration_window_up
wait_for 30 "$case_name: the first paint did not come" first_paint_done
send_escape
wait_for 30 "$case_name: the run did not end after Escape" launcher_done
[[ $(ended_statuses) == 0 ]] || problem "the run ended with [$(ended_statuses)], expected 0"
[[ $(cat "$driver_log") == $'control 163 -> 0\ncontrol 162 -> 0' ]] ||
  problem "the driver log is [$(paste -sd'|' "$driver_log")], expected a whole calibration-mode cycle"
launcher_pid=$help_pid current=help-open
# Without a window manager Wine does not always give the box back the focus once the run's window
# has had it; the copy showing it is then ended, which is all this case needs of it.
x_step --what "$case_name" answer "$help_box" Return >>"$logs/wine.log" 2>&1 ||
  timeout 30 wine taskkill /f /im touch-calibrate.exe >>"$logs/wine.log" 2>&1 || true
wait_for 30 "$case_name: the help did not end" launcher_done

# --- started minimized: the window is shown as every start shows it --------------------------
# Wine without a window manager keeps even a minimized window of this kind on the screen, so this
# case shows only that such a start runs and paints; that the program asks for the maximized
# show whatever the start said is held by the simulator's start-up test.
case_name="start /min"
: >"$driver_log"
(cd "$install_dir" && exec wine cmd /c start /wait /min touch-calibrate.exe) \
  >"$logs/start-min.out" 2>"$logs/start-min.trace" &
launcher_pid=$!
calibration_window_up
# Shown maximized: the prompt is drawn on the screen, the window covers it.
wait_for 30 "$case_name: the window was not painted on the screen" first_paint_done
send_escape
started_ended() { ! is_running "$launcher_pid"; }
wait_for 30 "$case_name: the run did not end after Escape" started_ended
launcher_pid=""
[[ $(cat "$driver_log") == $'control 163 -> 0\ncontrol 162 -> 0' ]] ||
  problem "the driver log is [$(paste -sd'|' "$driver_log")]"

# --- the instance name held by an object of another kind, or by one the program may not open --
desktop_event="$(dirname "$standin")/desktop-event.exe"
cp "$desktop_event" "$work/desktop-event.exe"
hold_name() {
  (cd "$work" && exec wine desktop-event.exe hold-name "$1" 60) >"$work/hold.out" \
    2>>"$logs/wine.log" &
  holder_pid=$!
  wait_for 30 "$case_name: the helper did not hold the name" grep -q holding "$work/hold.out"
}
# Another kind of object: the claim fails with an invalid handle, which says nothing of another
# copy; the program runs.
case_name="name held by an event"
: >"$driver_log"
hold_name event
launch held-by-event 1 "\"$program\""
calibration_window_up
wait_for 30 "$case_name: the first paint did not come" first_paint_done
send_escape
wait_for 30 "$case_name: the run did not end after Escape" launcher_done
[[ $(cat "$driver_log") == $'control 163 -> 0\ncontrol 162 -> 0' ]] ||
  problem "the driver log is [$(paste -sd'|' "$driver_log")], expected the run"
stop_pid "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
# A mutex the program may not open (another user's copy): the program ends at once, silently.
case_name="name held by a mutex nobody may open"
: >"$driver_log"
hold_name denied
launch held-denied 1 "\"$program\""
wait_for 30 "$case_name: the program did not end at once" launcher_done
[[ $(ended_statuses) == 0 ]] || problem "ended with [$(ended_statuses)], expected 0"
[[ ! -s $driver_log ]] || problem "the driver was called: [$(paste -sd'|' "$driver_log")]"
[[ $(boxes_opened) -eq 0 ]] || problem "it opened a box"
stop_pid "$holder_pid"
wait "$holder_pid" 2>/dev/null || true

echo "start_cases: $(slowest_step "$TC_STEPS_LOG")"
if ((failures)); then
  echo "start_cases: $failures checks failed (logs in $logs)"
  exit 1
fi
echo "start_cases: ok"
