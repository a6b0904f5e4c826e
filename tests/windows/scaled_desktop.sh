#!/usr/bin/env bash
# usage: tests/windows/scaled_desktop.sh PROGRAM.exe STANDIN.dll LOG_DIR
#
# Runs the Windows program under Wine (a fresh prefix, a 1024x600 X server)
# at 96, 120 and 144 DPI, in code pages 1252 and 949, and takes the screen at
# its first paint, after a position error and after the first corner's
# advance; the screens at 120 and 144 DPI must equal the 96-DPI ones of the
# code page pixel for pixel, text lines included.
#
# The DPI is the desktop's LogPixels, as the display settings set it; the code
# pages' system fonts differ. The 96-DPI run is the one the end-to-end runs
# compare with the simulator.
#
#   LOG_DIR      receives the screens, as PNG, and Wine's output
#   -h, --help   this text
#
# Exit status: 0 when every screen matched, 1 otherwise, 2 on a usage error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "scaled_desktop: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "scaled_desktop: wants PROGRAM.exe, STANDIN.dll and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools scaled_desktop wine wineboot wineserver winepath Xvfb xwd convert compare
require_x_steps scaled_desktop
[[ -f $1 && -f $2 ]] || { echo "scaled_desktop: no program at $1 or no library at $2" >&2; exit 2; }
exe=$(realpath "$1")
standin=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-scaled.XXXXXX")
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
mkdir -p "$work/run"
cp "$exe" "$work/run/touch-calibrate.exe"
cp "$standin" "$work/run/Vara_Control.dll"

# ink_in PNG X Y W H: "red", "blue", "other" or "none" for the colours in that part of the screen.
ink_in() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -format %c histogram:info:- 2>/dev/null |
    awk '/#FF0000/ { red = 1; next } /#0000FF/ { blue = 1; next } !/#FFFFFF/ { other = 1 }
      END { print red ? "red" : blue ? "blue" : other ? "other" : "none" }'
}
shot() { timeout 20 xwd -root -silent | convert xwd:- "$1"; }
window=""
# cross_at PNG X Y: the cross centred at X Y is drawn whole: its diagonals are blue 12 pixels out
# from the centre both ways. A cross on its way along the edge (20 pixels a frame) is not.
cross_at() {
  [[ $(convert "$1" -format "%[pixel:p{$(($2 - 12)),$(($3 - 12))}] %[pixel:p{$(($2 + 12)),$(($3 + 12))}]" \
    info:- 2>/dev/null) == 'srgb(0,0,255) srgb(0,0,255)' ]]
}
# What the screen shows at each point: the first paint (the prompt and the first cross), the
# position error, and the first corner's advance (the error line blank, the slide ended with the
# cross whole at the second corner, the first corner empty).
first_paint_in() { [[ $(ink_in "$1" 0 0 1024 60) != none ]] && cross_at "$1" 20 20; }
error_in() { [[ $(ink_in "$1" 0 26 1024 30) == red ]]; }
advance_in() {
  [[ $(ink_in "$1" 0 26 1024 30) != red && $(ink_in "$1" 0 0 40 40) == none ]] && cross_at "$1" 20 580
}
# settled_as PROBE: the screen shows what PROBE checks and two shots in a row are the same (the
# paint has finished); the last shot is $work/now.png.
settled_as() {
  shot "$work/now.png" || return 1
  if "$1" "$work/now.png" && [[ -f $work/before.png ]] &&
    [[ $(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1) == 0 ]]; then
    return 0
  fi
  mv "$work/now.png" "$work/before.png"
  return 1
}
# keep_settled SECONDS WHAT PROBE NAME: waits for the screen to settle as PROBE says, and keeps it
# in LOG_DIR as NAME.png.
keep_settled() {
  rm -f "$work/before.png"
  wait_for "$1" "$2" settled_as "$3"
  cp "$work/now.png" "$logs/$4.png"
}
touch_at() { x_step --what "$dpi DPI" touch "$1" "$2" || fail "the touch at $1,$2 failed"; }

points=(first-paint position-error first-advance)
# run_at CODEPAGE DPI: the run, its screens in LOG_DIR as CODEPAGE-DPI-POINT.png. Wine takes the
# ANSI code page, and with it the system font, from the locale: 949, the tablet's, from a Korean
# one.
run_at() {
  local codepage=$1 locale=()
  dpi=$2
  [[ $codepage == 949 ]] && locale=(env LC_ALL=ko_KR.UTF-8 LANG=ko_KR.UTF-8)
  # The display settings' scale: read by every program as it starts.
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >>"$logs/wine.log" 2>&1 || fail "the desktop's scale could not be set to $dpi DPI"
  (cd "$work/run" && exec "${locale[@]}" wine touch-calibrate.exe) >>"$logs/program.log" 2>&1 &
  program_pid=$!
  window=$(x_step --limit 60 --while-pid "$program_pid" --what "$codepage at $dpi DPI" \
    window Calibration) || fail "no calibration window appeared at $dpi DPI"
  keep_settled 30 "the first paint did not come at $dpi DPI" first_paint_in \
    "$codepage-$dpi-first-paint"
  touch_at 500 300
  keep_settled 30 "no position error at $dpi DPI" error_in "$codepage-$dpi-position-error"
  touch_at 20 20
  keep_settled 30 "the cross did not reach the second corner at $dpi DPI" advance_in \
    "$codepage-$dpi-first-advance"
  x_step --what "$codepage at $dpi DPI" key "$window" Escape || fail "Escape could not be sent"
  wait_for 30 "the program did not end after Escape at $dpi DPI" program_ended
  program_pid=""
}
program_ended() { ! is_running "$program_pid"; }
codepages=(1252 949)
for codepage in "${codepages[@]}"; do
  for dpi in 96 120 144; do run_at "$codepage" "$dpi"; done
done

failures=0
for codepage in "${codepages[@]}"; do
  for dpi in 120 144; do
    for point in "${points[@]}"; do
      base=$logs/$codepage-96-$point.png scaled=$logs/$codepage-$dpi-$point.png
      differing=$(compare -metric AE "$base" "$scaled" null: 2>&1) || true
      band=$(compare -metric AE -crop 1024x60+0+0 "$base" "$scaled" null: 2>&1) || true
      if [[ $differing != 0 ]]; then
        echo "scaled_desktop: code page $codepage, $dpi DPI: the $point screen differs from" \
          "96 DPI's in $differing pixels ($band in the text band)"
        failures=$((failures + 1))
      fi
    done
  done
done
echo "scaled_desktop: $(slowest_step "$TC_STEPS_LOG")"
if ((failures)); then
  echo "scaled_desktop: $failures screens differ (screens in $logs)"
  exit 1
fi
echo "scaled_desktop: the screens at 120 and 144 DPI equal 96 DPI's at ${#points[@]} points," \
  "in code pages ${codepages[*]}: ok"
