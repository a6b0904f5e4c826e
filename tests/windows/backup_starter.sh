#!/usr/bin/env bash
# usage: tests/windows/backup_starter.sh PACKAGE.zip REFUSING.exe LOG_DIR
#
# Unpacks the ZIP for the tablet into a fresh Wine prefix (C:\Program Files\TC)
# and runs its backup starter: as an administrator, it must keep every
# "Device Parameters" key of the touch device in touch-backup.reg,
# touch-backup-2.reg ... beside the program, say which key went where, and
# the files must put the values back; as a user whose "net session" is refused
# (REFUSING.exe, any program that ends with an error, put in as net.exe), it
# must ask for elevation and its elevated copy must write the same files.
#
#   LOG_DIR      receives the starter's output and Wine's
#   -h, --help   this text
#
# Exit status: 0 when both runs held, 1 otherwise, 2 on a usage error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "backup_starter: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "backup_starter: wants PACKAGE.zip, REFUSING.exe and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/require_tools.sh
source "$here/../support/require_tools.sh"
require_tools backup_starter wine wineboot wineserver winepath cmake iconv
for file in "$1" "$2"; do
  [[ -f $file ]] || { echo "backup_starter: no file at $file" >&2; exit 2; }
done
package=$(realpath "$1")
refusing=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")
starter_name='Keep a copy first (backup).cmd'
tablet=$here/../fixtures/two-instances.reg

# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-backup-starter.XXXXXX")
cleanup() {
  wine_session_stop
  rm -rf "$work"
}
trap cleanup EXIT

wine_session_start
import() { timeout 60 wine reg import "$(timeout 30 winepath -w "$1")" >>"$logs/wine.log" 2>&1; }
import "$tablet" || fail "the tablet's registry could not be imported"
# A second identifier, tried after the first: its key is kept too, after the first's.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F03\\9&dddd&0\\Device Parameters]\r\n"VARA_X_offset"=dword:00000401\r\n' \
  >"$work/second-identifier.reg"
import "$work/second-identifier.reg" || fail "the second identifier could not be imported"

(cd "$work" && cmake -E tar xf "$package") || fail "$package could not be unpacked"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'touch-calibrate-*')
[[ -f $folder/$starter_name ]] || fail "the package holds no '$starter_name'"
install_dir="$WINEPREFIX/drive_c/Program Files/TC"
mkdir -p "$(dirname "$install_dir")"
mv "$folder" "$install_dir"

failures=0
problem() {
  echo "backup_starter: $case_name: $*"
  failures=$((failures + 1))
}
acpi='HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Enum\ACPI'
keys=("$acpi\\PNP0F13\\1&aaaa&0\\Device Parameters" "$acpi\\PNP0F13\\2&bbbb&0\\Device Parameters"
  "$acpi\\PNP0F13\\3&cccc&0\\Device Parameters" "$acpi\\PNP0F03\\9&dddd&0\\Device Parameters")
files=(touch-backup.reg touch-backup-2.reg touch-backup-3.reg touch-backup-4.reg)
# A file's keys, in UTF-8 whatever the registry tool wrote.
keys_in() { iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r' | sed -n 's/^\[\(.*\)\]$/\1/p'; }
backup_files_written() { [[ -s $install_dir/${files[3]} ]]; }

# Opened as a double click opens it: from its folder, by the command interpreter.
run_starter() {
  (cd "$install_dir" && timeout 60 wine cmd /c call "C:\\Program Files\\TC\\$starter_name" \
    </dev/null >"$logs/$1.out" 2>>"$logs/wine.log") || problem "the starter failed"
  tr -d '\r' <"$logs/$1.out" >"$logs/$1.txt"
}
check_files() {
  local i
  for i in "${!keys[@]}"; do
    [[ $(keys_in "$install_dir/${files[i]}") == "${keys[i]}" ]] ||
      problem "${files[i]} holds [$(keys_in "$install_dir/${files[i]}" | paste -sd'|')], not ${keys[i]}"
  done
  [[ ! -e $install_dir/touch-backup-5.reg ]] || problem "a fifth file was written"
}

case_name="an administrator"
run_starter admin
for i in "${!keys[@]}"; do
  line="The calibration in \"${keys[i]}\" is kept in \"C:\\Program Files\\TC\\${files[i]}\"."
  grep -qxF -- "$line" "$logs/admin.txt" || problem "it did not say: $line"
done
check_files
# The files put the values back: a calibration changed after the backup returns on import.
timeout 60 wine reg add "${keys[2]}" /v VARA_X_offset /t REG_DWORD /d 999 /f >>"$logs/wine.log" 2>&1 ||
  problem "the value could not be changed"
import "$install_dir/${files[2]}" || problem "${files[2]} could not be imported"
timeout 60 wine reg query "${keys[2]}" /v VARA_X_offset 2>>"$logs/wine.log" | tr -d '\r' |
  grep -qE 'VARA_X_offset +REG_DWORD +0x400$' || problem "${files[2]} did not put VARA_X_offset back"

case_name="a user asked for permission"
rm -f "$install_dir"/touch-backup*.reg
cp "$refusing" "$install_dir/net.exe"
run_starter user
# The elevated copy runs on its own: the files come when it has written them.
wait_for 30 "$case_name: the elevated copy wrote no backup" backup_files_written
check_files
[[ ! -s $logs/user.txt ]] || problem "the asking copy said: $(head -n1 "$logs/user.txt")"
rm -f "$install_dir/net.exe"
[[ -z $(find "$WINEPREFIX/drive_c/users" -name 'touch-calibrate-backup-*.vbs') ]] ||
  problem "the request for elevation was left in the temporary folder"

if ((failures)); then
  echo "backup_starter: $failures checks failed (logs in $logs)"
  exit 1
fi
echo "backup_starter: the starter keeps every parameters key beside the program, elevated or asking: ok"
