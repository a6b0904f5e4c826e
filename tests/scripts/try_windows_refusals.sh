#!/usr/bin/env bash
# usage: tests/scripts/try_windows_refusals.sh SOURCE_DIR SIMULATOR
#
# Checks the refusals of SOURCE_DIR/tools/try-windows that come before any
# package, build or Wine, its screen rule against the SIMULATOR's
# (touch-calibrate-sim): one line a failure, exit 1.
#
# The refusals: a --screen outside its rule, said with the rule; a --screen
# larger than the display (a private X server here); and a second try-windows
# while one is running in the same checkout, which leaves the first one's
# files alone.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help)
    script_help
    exit 0
    ;;
  -*) echo "try_windows_refusals: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 2 && -d $1 && -x $2 ]] ||
  { echo "try_windows_refusals: wants SOURCE_DIR SIMULATOR (see --help)" >&2; exit 2; }
root=$(cd "$1" && pwd)
simulator=$(readlink -f "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-try-windows-refusals.XXXXXX")
holder="" x_server=""
lock=$root/build/try-windows.pid
cleanup() {
  if [[ -n $x_server ]]; then
    kill "$x_server" 2>/dev/null || true
    wait "$x_server" 2>/dev/null || true
  fi
  if [[ -n $holder ]]; then
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
  fi
  if [[ -f $work/lock-before ]]; then
    cp -p "$work/lock-before" "$lock"
  elif [[ -n $holder && $(cat "$lock" 2>/dev/null) == "$holder" ]]; then
    rm -f "$lock"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# refused STATUS LINE ARGS...: try-windows ends with STATUS and exactly LINE on standard error.
refused() {
  local status=$1 line=$2 got=0
  shift 2
  (cd "$work" && "$root/tools/try-windows" "$@" >"$work/out" 2>"$work/err") || got=$?
  ((got == status)) || fail "$*: status $got, not $status"
  [[ $(cat "$work/err") == "$line" ]] || fail "$*: said '$(cat "$work/err")', not '$line'"
  [[ ! -s $work/out ]] || fail "$*: went on: $(head -n1 "$work/out")"
}

unset DISPLAY
# One rule for the screen, in the simulator's words: each refusal the simulator's own line, with
# try-windows's name in front.
for screen in 1x1 80x60 639x480 640x479 1024x99 8193x600 600x8193 800 0800x480x1 x; do
  sim_status=0
  sim_line=$("$simulator" --headless --screen "$screen" 2>&1 >/dev/null) || sim_status=$?
  ((sim_status == 2)) || fail "the simulator took --screen $screen (status $sim_status)"
  refused 2 "try-windows: ${sim_line#touch-calibrate-sim: }" --screen "$screen"
done
refused 2 "try-windows: --screen wants WIDTHxHEIGHT from 640x480 to 8192x8192, not \"80x60\" (see --help)" \
  --screen=80x60
# A --screen without its value, in the simulator's words too.
sim_line=$("$simulator" --headless --screen 2>&1 >/dev/null) || true
refused 2 "try-windows: ${sim_line#touch-calibrate-sim: }" --screen
# The rule's ends are screens the simulator takes.
for screen in 640x480 8192x480 640x8192; do
  "$simulator" --headless --screen "$screen" --script /dev/null >/dev/null 2>&1 || [[ $? == 3 ]] ||
    fail "the simulator refused --screen $screen"
done

# A screen larger than the display, refused with the display's size before anything is
# installed or built (the tool that asks the display is there: this test runs where Xvfb is).
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  x_server=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
  if [[ -s $work/display ]]; then
    DISPLAY=:$(tr -d '\n' <"$work/display") refused 2 \
      "try-windows: --screen 1024x768 is larger than the display (800x600); give a smaller --screen (see --help)" \
      --screen 1024x768
  else
    fail "the private X server did not start"
  fi
else
  fail "Xvfb and xdotool are needed (tools/install-deps desktop)"
fi

# A try-windows running in this checkout (a stand-in process of that name holding the lock).
mkdir -p "$root/build"
[[ ! -f $lock ]] || cp -p "$lock" "$work/lock-before"
bash -c 'exec -a try-windows sleep 60' &
holder=$!
sleep 0.2
echo "$holder" >"$lock"
# In a fresh clone neither folder exists yet: find's complaint is no failure here.
demo_before=$({ find "$root/build/windows-i686/demo" "$root/build/logs/try-windows" -newer "$lock" \
  2>/dev/null || true; } | wc -l)
refused 1 "try-windows: another try-windows (process $holder) is running in this checkout; it is left alone"
[[ $(cat "$lock") == "$holder" ]] || fail "the second try-windows took over the running one's lock"
[[ $(find "$root/build/windows-i686/demo" "$root/build/logs/try-windows" -newer "$lock" 2>/dev/null |
  wc -l) -eq $demo_before ]] || fail "the second try-windows touched the running one's files"

((failures == 0)) || { echo "try_windows_refusals: $failures failures" >&2; exit 1; }
echo "try_windows_refusals: every case passed"
