#!/usr/bin/env bash
# usage: tests/sim_command/headless_loads_no_sdl.sh SIMULATOR PEN_SCRIPT
#
# Plays PEN_SCRIPT with SIMULATOR --headless and fails when the dynamic
# loader's account of the run lists an SDL library.
#
# The window's libraries belong to the program the command becomes without
# --headless; the dynamic loader's own account (LD_DEBUG=files) is the
# witness.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help)
    script_help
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
