#!/usr/bin/env bash
# usage: tests/windows/check_package.sh WINDOWS_BUILD
#
# Makes the ZIP for the tablet with the build's `package` target and checks
# that it holds exactly the program just built, the user's read-me, the
# licence, the reset and the backup starters in one folder, every text with
# Windows line ends, and that the read-me says where to unpack it and
# explains the backup, the starters and the boxes.
#
#   -h, --help   this text
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "check_package: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 1 ]]; then
  echo "check_package: wants one WINDOWS_BUILD (see --help)" >&2
  exit 2
fi
build=$1

fail() {
  echo "check_package: $*" >&2
  exit 1
}

[[ -f $build/CMakeCache.txt ]] || fail "$build is not a configured build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=touch-calibrate-$version-win32
zip=$build/package/$name.zip
rm -f "$zip"
log=$build/package.log
cmake --build "$build" --target package >"$log" 2>&1 || fail "the package target failed (see $log)"
[[ -f $zip ]] || fail "the package target made no $zip"

entries=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | paste -sd' ')
starter='Calibrate afresh (reset).cmd'
backup='Keep a copy first (backup).cmd'
expected="$name/$starter $name/$backup $name/LICENSE.txt $name/README.txt $name/touch-calibrate.exe"
[[ $entries == "$expected" ]] || fail "$zip holds [$entries], expected [$expected]"

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$(realpath "$OLDPWD/$zip")") || fail "$zip could not be unpacked"
cmp -s "$work/$name/touch-calibrate.exe" "$build/touch-calibrate.exe" ||
  fail "the packaged program is not the one built"
for text in README.txt LICENSE.txt "$starter" "$backup"; do
  file=$work/$name/$text
  [[ -s $file ]] || fail "$text is empty"
  # Every line ends in CR LF; Notepad before Windows 10 shows bare LF as one long line.
  last_two=$(tail -c2 "$file" | od -An -tx1 | tr -d ' ')
  if grep -q -e $'[^\r]$' -e '^$' "$file" || [[ $last_two != 0d0a ]]; then
    fail "$text does not have Windows line ends throughout"
  fi
done
grep -q '^MIT License' "$work/$name/LICENSE.txt" || fail "LICENSE.txt does not start with the licence"
grep -q 'mingw-w64 project' "$work/$name/LICENSE.txt" ||
  fail "LICENSE.txt lacks the notice of the runtime the program is linked with"
readme=$work/$name/README.txt
grep -q 'touch-calibrate.exe /reset' "$readme" || fail "README.txt does not explain /reset"
grep -qF "$starter" "$readme" || fail "README.txt does not name the reset starter"
# The starter runs the program beside it, wherever the folder was unpacked, with /reset.
grep -qxF $'start "" "%~dp0touch-calibrate.exe" /reset\r' "$work/$name/$starter" ||
  fail "the starter does not start the program beside it with /reset"
# The backup starter asks for elevation itself and writes beside the program, where the read-me
# says; tests/windows/backup_starter.sh runs it.
grep -qF "$backup" "$readme" || fail "README.txt does not name the backup starter"
grep -qF '"runas"' "$work/$name/$backup" || fail "the backup starter does not ask for elevation"
grep -qxF $'set "backup=%~dp0touch-backup"\r' "$work/$name/$backup" ||
  fail "the backup starter does not write beside the program"
grep -qF 'C:\Program Files' "$readme" || fail "README.txt does not say where to unpack the folder"
# The backup is of the device's parameters key alone: the whole device tree cannot be imported
# back on Windows Vista and later.
grep -q '^ *reg export "HKLM\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13\\.*\\Device Parameters" ' "$readme" ||
  fail "README.txt does not export the device's parameters key"
! grep -q 'reg export [^"]*Enum\\ACPI ' "$readme" || fail "README.txt exports the whole ACPI tree"
# Every box the program can show is explained.
for box in "Update Calibration Data ?" "Calibration could not be saved" \
  "Touches do not fit the crosses" "Screen edges could not be derived" "Registry not found" \
  "Touch driver not installed" "A line in Korean" "Touch Calibrate" "Vara_Control.dll is missing"; do
  grep -qF "$box" "$readme" || fail "README.txt does not explain the box '$box'"
done
# So is every box that ends the program with "Quit program" or "Nothing saved, quit program", as
# the program's texts hold them: a new one is not missed.
source_root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
quitting=$(sed -n 's/^ *"\([^"\\]*\)\\n *[A-Za-z, ]*[Qq]uit program";$/\1/p;
  s/^inline constexpr char k[A-Za-z]*\[\] = "\([^"\\]*\)\\n *[A-Za-z, ]*[Qq]uit program";$/\1/p' \
  "$source_root/calibration/user_texts.h")
(($(grep -c . <<<"$quitting") >= 5)) || fail "found only these quitting boxes in user_texts.h: $quitting"
while IFS= read -r box; do
  box=${box%"${box##*[! ]}"}
  grep -qF "\"$box\"" "$readme" || fail "README.txt does not explain the box '$box'"
done <<<"$quitting"
# What real Windows does that a test under Wine does not show: an administrator's password at
# the prompt runs the program as that account; a 64-bit Windows keeps the 32-bit library in its
# 32-bit system folder; a device key no one may change leaves the old calibration stored.
grep -qF "the program runs as that administrator" "$readme" ||
  fail "README.txt does not say whose double-click area an administrator's password sets"
grep -qF 'C:\Windows\SysWOW64' "$readme" ||
  fail "README.txt does not say where 64-bit Windows looks for the 32-bit library"
grep -qF "lets no one change it, not even an" "$readme" ||
  fail "README.txt does not say what a device key that no one may change means"
echo "check_package: $zip: ok ($(stat -c %s "$zip") bytes: LICENSE.txt, README.txt, touch-calibrate.exe, $starter, $backup)"
