#!/usr/bin/env bash
# What tools/try-windows refuses before it installs, builds or starts anything: a --screen
# outside its rule, said with the rule, and a second try-windows while one is running in the
# same checkout, which leaves the first one's files alone.
# Usage: try_windows_refusals.sh SOURCE_DIR
set -euo pipefail

case ${1:-} in
  -h | --help)
    echo "usage: tests/scripts/try_windows_refusals.sh SOURCE_DIR"
    echo
    echo "Checks the refusals of SOURCE_DIR/tools/try-windows that come before any"
    echo "package, build or Wine: one line a failure, exit 1."
    exit 0
    ;;
  -*) echo "try_windows_refusals: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 1 && -d $1 ]] || { echo "try_windows_refusals: wants SOURCE_DIR (see --help)" >&2; exit 2; }
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-try-windows-refusals.XXXXXX")
holder=""
lock=$root/build/try-windows.pid
cleanup() {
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
  (cd "$work" && env -u DISPLAY "$root/tools/try-windows" "$@" >"$work/out" 2>"$work/err") || got=$?
  ((got == status)) || fail "$*: status $got, not $status"
  [[ $(cat "$work/err") == "$line" ]] || fail "$*: said '$(cat "$work/err")', not '$line'"
  [[ ! -s $work/out ]] || fail "$*: went on: $(head -n1 "$work/out")"
}

rule="each side from 100 to 8192 pixels"
for screen in 80x60 1024x99 9000x600 800 0800x480x1; do
  refused 2 "try-windows: --screen wants WIDTHxHEIGHT, $rule, not '$screen' (see --help)" \
    --screen "$screen"
done
refused 2 "try-windows: --screen wants WIDTHxHEIGHT, $rule, not '80x60' (see --help)" --screen=80x60

# A try-windows running in this checkout (a stand-in process of that name holding the lock).
mkdir -p "$root/build"
[[ ! -f $lock ]] || cp -p "$lock" "$work/lock-before"
bash -c 'exec -a try-windows sleep 60' &
holder=$!
sleep 0.2
echo "$holder" >"$lock"
# Either folder may not be there yet (a checkout without a Windows run): then it counts nothing.
newer_files() {
  find "$root/build/windows-i686/demo" "$root/build/logs/try-windows" -newer "$lock" 2>/dev/null |
    wc -l || true
}
demo_before=$(newer_files)
refused 1 "try-windows: another try-windows (process $holder) is running in this checkout; it is left alone"
[[ $(cat "$lock") == "$holder" ]] || fail "the second try-windows took over the running one's lock"
[[ $(newer_files) -eq $demo_before ]] || fail "the second try-windows touched the running one's files"

((failures == 0)) || { echo "try_windows_refusals: $failures failures" >&2; exit 1; }
echo "try_windows_refusals: every case passed"
