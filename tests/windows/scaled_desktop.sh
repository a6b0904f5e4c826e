#!/usr/bin/env bash
# The Windows program under Wine on a scaled desktop: the same run at 96, 120 and 144 DPI (the
# desktop's LogPixels, as the display settings set it), in code pages 1252 and 949 (whose system
# fonts differ), the screen taken at its first paint, after
# a touch off the cross (the position error) and after the first corner's advance (the error line
# blanked, the cross slid on). At every point the screens at 120 and 144 DPI must equal the
# 96-DPI screen pixel for pixel, the two text lines included; the 96-DPI run is the one the
# end-to-end runs compare with the simulator.
#
#   scaled_desktop.sh PROGRAM.exe STANDIN.dll LOG_DIR
set -euo pipefail

usage() {
  cat <<'EOT'
usage: tests/windows/scaled_desktop.sh PROGRAM.exe STANDIN.dll LOG_DIR

Runs the Windows program under Wine (a fresh prefix, a 1024x600 X server)
at 96, 120 and 144 DPI, in code pages 1252 and 949, and takes the screen at
its first paint, after a position error and after the first corner's
advance; the screens at 120 and 144 DPI must equal the 96-DPI ones of the
code page pixel for pixel, text lines included.

  LOG_DIR      receives the screens, as PNG, and Wine's output
  -h, --help   this text

Exit status: 0 when every screen matched, 1 otherwise, 2 on a usage error.
EOT
}
case ${1:-} in
  -h | --help) usage; exit 0 ;;
  -*) echo "scaled_desktop: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "scaled_desktop: wants PROGRAM.exe, STANDIN.dll and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools scaled_desktop wine wineboot wineserver winepath Xvfb xdotool xwd convert compare
[[ -f $1 && -f $2 ]] || { echo "scaled_desktop: no program at $1 or no library at $2" >&2; exit 2; }
exe=$(realpath "$1")
standin=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-scaled.XXXXXX")
program_pid=""
cleanup() {
  stop_pid "$program_pid"
  wine_session_stop
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

x_server_start 1024x600
wine_session_start
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
  >>"$logs/wine.log" 2>&1 || fail "the X11 driver setting could not be written"
timeout 60 wine reg import "$(timeout 30 winepath -w "$here/smoke_tablet.reg")" \
  >>"$logs/wine.log" 2>&1 || fail "the tablet's registry values could not be imported"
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
window_up() {
  is_running "$program_pid" || fail "the program ended at $dpi DPI"
  window=$(timeout 10 xdotool search --onlyvisible --name '^Calibration$' 2>/dev/null | head -n1)
  [[ -n $window ]]
}
prompt_drawn() { shot "$work/now.png" && [[ $(ink_in "$work/now.png" 0 0 1024 60) != none ]]; }
error_shown() { shot "$work/now.png" && [[ $(ink_in "$work/now.png" 0 26 1024 30) == red ]]; }
error_gone() { shot "$work/now.png" && [[ $(ink_in "$work/now.png" 0 26 1024 30) != red ]]; }
touch_at() { timeout 10 xdotool mousemove "$1" "$2" mousedown 1 mouseup 1 || fail "the touch failed"; }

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
  wait_for 60 "no calibration window appeared at $dpi DPI" window_up
  wait_for 20 "the prompt was not drawn at $dpi DPI" prompt_drawn
  sleep 0.3
  shot "$logs/$codepage-$dpi-first-paint.png"
  touch_at 500 300
  wait_for 20 "no position error at $dpi DPI" error_shown
  sleep 0.3
  shot "$logs/$codepage-$dpi-position-error.png"
  touch_at 20 20
  wait_for 20 "the position error stayed at $dpi DPI" error_gone
  sleep 1  # the slide to the second corner ends
  shot "$logs/$codepage-$dpi-first-advance.png"
  timeout 10 xdotool windowfocus --sync "$window" key Escape || fail "Escape could not be sent"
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
if ((failures)); then
  echo "scaled_desktop: $failures screens differ (screens in $logs)"
  exit 1
fi
echo "scaled_desktop: the screens at 120 and 144 DPI equal 96 DPI's at ${#points[@]} points," \
  "in code pages ${codepages[*]}: ok"
