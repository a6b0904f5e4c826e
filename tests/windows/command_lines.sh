#!/usr/bin/env bash
# usage: tests/windows/command_lines.sh PROBE.exe LAUNCHER.exe LOG_DIR
#
# Starts every command line of tests/windows/command_lines.txt under Wine
# exactly as written, with the command line probe, and checks that the
# program's shell port reads the text the runtime hands WinMain, that this is
# the table's text, and that the arguments are taken as the table says.
#
# Each line is started as a launcher or the shell starts a program, through
# LAUNCHER.exe; the probe is a window program of the same runtime, which
# writes down what the runtime handed WinMain, what the shell port read from
# the system and how the arguments were taken.
#
#   LOG_DIR      receives the probe's lines and Wine's output
#   -h, --help   this text
#
# Exit status: 0 when every line agreed, 1 otherwise, 2 on a usage error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"
export LC_ALL=C  # the table holds a code page 1252 byte

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "command_lines: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "command_lines: wants PROBE.exe, LAUNCHER.exe and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools command_lines wine wineboot wineserver winepath
[[ -f $1 && -f $2 ]] || { echo "command_lines: no probe at $1 or no launcher at $2" >&2; exit 2; }
probe=$(realpath "$1")
launcher=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-command-lines.XXXXXX")
trap 'wine_session_stop; rm -rf "$work"' EXIT
unset DISPLAY  # the probe opens no window
wine_session_start

cp "$probe" "$work/command_line_probe.exe"
cp "$launcher" "$work/launcher.exe"
table=$work/table.txt
LC_ALL=C grep -av '^#' "$here/command_lines.txt" >"$work/rows.txt"
cut -f3- "$work/rows.txt" >"$table"
probe_log=$logs/probe-lines.txt
: >"$probe_log"
export TC_PROBE_LOG
TC_PROBE_LOG=$(timeout 30 winepath -w "$probe_log")
cd "$work"
export TC_STEPS_LOG=$work/steps.txt
within 120 "the launcher starting every command line" wine launcher.exe --app command_line_probe.exe \
  table.txt >"$logs/launcher.txt" 2>>"$logs/wine.log" || fail "the launcher failed (see launcher.txt)"
echo "command_lines: $(slowest_step "$TC_STEPS_LOG")"

rows=$(wc -l <"$work/rows.txt")
[[ $(wc -l <"$probe_log") -eq $rows ]] ||
  fail "the probe wrote $(wc -l <"$probe_log") lines for $rows command lines"
failures=0
number=0
while IFS=$'\t' read -r want_text want_kind command_line &&
  IFS=$'\t' read -r got_runtime got_port got_kind <&3; do
  number=$((number + 1))
  problems=()
  [[ $got_port == "$got_runtime" ]] ||
    problems+=("the port read $got_port where the runtime handed WinMain $got_runtime")
  [[ $got_runtime == "$want_text" ]] ||
    problems+=("the runtime handed WinMain $got_runtime, the table says $want_text")
  [[ $got_kind == "$want_kind" ]] ||
    problems+=("taken as $got_kind, the table says $want_kind")
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "command_lines: [$command_line]:"
    printf '  %s\n' "${problems[@]}"
  fi
done <"$work/rows.txt" 3<"$probe_log"
echo "command_lines: $((rows - failures)) of $rows command lines read as the runtime and the table say"
((failures == 0))
