#!/usr/bin/env bash
# A headless run of the command loads no SDL: the window's libraries belong to the program it
# becomes without --headless. The dynamic loader's own account (LD_DEBUG=files) is the witness.
# Usage: headless_loads_no_sdl.sh SIMULATOR PEN_SCRIPT
set -euo pipefail

case ${1:-} in
  -h | --help)
    echo "usage: tests/sim_command/headless_loads_no_sdl.sh SIMULATOR PEN_SCRIPT"
    echo
    echo "Plays PEN_SCRIPT with SIMULATOR --headless and fails when the dynamic"
    echo "loader's account of the run lists an SDL library."
    exit 0
    ;;
  -*) echo "headless_loads_no_sdl: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 2 ]] || { echo "headless_loads_no_sdl: wants SIMULATOR and PEN_SCRIPT (see --help)" >&2; exit 2; }
simulator=$1
script=$2
fail() {
  echo "headless_loads_no_sdl: FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/headless-loads.XXXXXX")
trap 'rm -rf "$work"' EXIT

LD_DEBUG=files LD_DEBUG_OUTPUT=$work/loader "$simulator" --headless --script "$script" \
  >"$work/out" 2>"$work/err" || fail "the headless run ended with status $? ($(cat "$work/err"))"
loaded=$(cat "$work"/loader.* 2>/dev/null | grep -o 'file=[^ ]*' | sort -u || true)
# Without the loader's account the check below would pass for nothing.
grep -q 'file=libc\.so' <<<"$loaded" || fail "the loader listed no libraries: ${loaded:-none}"
if grep -i 'sdl' <<<"$loaded"; then
  fail "the headless run loaded the SDL libraries above"
fi
echo "headless_loads_no_sdl: loaded $(wc -l <<<"$loaded") libraries, none of SDL"
