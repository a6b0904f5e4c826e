#!/usr/bin/env bash
# usage: tests/windows/check_standin.sh STANDIN_PROBE.exe STANDIN.dll LOG_DIR
#
# Checks the stand-in control library under Wine through the probe, which
# calls it as the program does: its exports and imports, its answer to
# entering calibration mode for each VARA_CONTROL_BEGIN_RESULT, and its event
# log, line by line. LOG_DIR receives Wine's output.
#
#   -h, --help   this text
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "check_standin: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "check_standin: wants STANDIN_PROBE.exe, STANDIN.dll and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools check_standin wine wineboot wineserver winepath "$objdump"
[[ -f $1 && -f $2 ]] || { echo "check_standin: no probe at $1 or no library at $2" >&2; exit 2; }
probe=$(realpath "$1")
standin=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

# The library exports exactly the two names the program imports, and needs only KERNEL32.
headers=$("$objdump" -p "$standin") || fail "$standin is not readable as a PE file"
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  awk '/^[[:space:]]*\[ *[0-9]+\]/ { print $NF }' | sort | paste -sd' ')
[[ $exports == "_VARA_Touch_Control _VARA_Touch_Param" ]] ||
  fail "the stand-in exports [$exports], expected exactly _VARA_Touch_Control and _VARA_Touch_Param"
dlls=$(awk '/DLL Name:/ { print toupper($3) }' <<<"$headers" | sort -u | paste -sd' ')
[[ $dlls == "KERNEL32.DLL" ]] || fail "the stand-in imports from [$dlls], expected KERNEL32.dll only"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-standin.XXXXXX")
trap 'wine_session_stop; rm -rf "$work"' EXIT
unset DISPLAY  # a console probe needs no X server
wine_session_start

cp "$probe" "$work/standin_probe.exe"
cp "$standin" "$work/Vara_Control.dll"
cd "$work"

# setting (or "unset") -> the answer to TOUCH_CTL_BEGIN
cases=(
  "unset 0"
  "0 0"
  "1 1"
  "-7 -7"
  "+12 12"
  "2147483647 2147483647"
  "-2147483648 -2147483648"
  "2147483648 0"
  "-2147483649 0"
  "12x 0"
  "- 0"
  "' 5' 0"
)
failures=0
log=$logs/standin-events.txt
: >"$log"
export VARA_CONTROL_LOG
VARA_CONTROL_LOG=$(timeout 30 winepath -w "$log")
expected_log=""
for entry in "${cases[@]}"; do
  eval "set -- $entry"
  setting=$1 answer=$2
  if [[ $setting == unset ]]; then
    output=$(env -u VARA_CONTROL_BEGIN_RESULT timeout 60 wine standin_probe.exe 2>>"$logs/wine.log")
  else
    output=$(VARA_CONTROL_BEGIN_RESULT=$setting \
      timeout 60 wine standin_probe.exe 2>>"$logs/wine.log")
  fi
  output=${output%$'\r'}
  expected="begin $answer end 0 param 0"
  if [[ $output != "$expected" ]]; then
    echo "check_standin: VARA_CONTROL_BEGIN_RESULT='$setting':" \
      "got '$output', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
  expected_log+="control 163 -> $answer"$'\n'"control 162 -> 0"$'\n'
  expected_log+="param 2147483647 -2147483648 -5 0 1078 1024"$'\n'
done

# Every run appended its three lines behind the earlier ones, nothing lost or torn.
if ! diff <(printf '%s' "$expected_log") "$log" >"$logs/standin-events.diff"; then
  echo "check_standin: the event log differs from the expected one (standin-events.diff)" >&2
  failures=$((failures + 1))
fi

# Without the variable the library still answers, and writes nowhere.
output=$(env -u VARA_CONTROL_LOG timeout 60 wine standin_probe.exe 2>>"$logs/wine.log")
[[ ${output%$'\r'} == "begin 0 end 0 param 0" ]] || {
  echo "check_standin: without VARA_CONTROL_LOG: got '$output'" >&2
  failures=$((failures + 1))
}

echo "$((${#cases[@]} + 2 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
