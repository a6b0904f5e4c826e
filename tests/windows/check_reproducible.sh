#!/usr/bin/env bash
# usage: tests/windows/check_reproducible.sh WINDOWS_BUILD
#
# Copies the project's files (those git tracks or would track, changes
# included) to a scratch folder of another path, builds the program and the
# ZIP there with the windows-i686 preset, and compares both with those of
# WINDOWS_BUILD, byte for byte. Both ZIPs are dated the last commit's time.
#
#   -h, --help   this text
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "check_reproducible: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 1 ]]; then
  echo "check_reproducible: wants one WINDOWS_BUILD (see --help)" >&2
  exit 2
fi
fail() {
  echo "check_reproducible: $*" >&2
  exit 1
}
[[ -f $1/CMakeCache.txt ]] || fail "$1 is not a configured build"
build=$(realpath "$1")
root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -d $root ]] || fail "the sources of $build are not at '$root'"
# shellcheck source=../support/require_tools.sh
source "$(dirname "$(realpath "$0")")/../support/require_tools.sh"
require_tools check_reproducible git
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip_name=package/touch-calibrate-$version-win32.zip

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The same date for both archives, as a build of the commit anywhere would take it.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct) || fail "$root has no commit"
export SOURCE_DATE_EPOCH
log=$build/reproducible.log
cmake --build "$build" --target package >"$log" 2>&1 || fail "the package target failed (see $log)"

# ZIP times count in two seconds: the build elsewhere must come later by more than that.
sleep 2.1
copy=$work/elsewhere/touch-calibrate
mkdir -p "$copy"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
  xargs -0 cp --parents -t "$copy") || fail "the sources could not be copied"
(cd "$copy" && cmake --preset windows-i686 &&
  cmake --build --preset windows-i686 -j6 --target touch_calibrate package) >>"$log" 2>&1 ||
  fail "the build elsewhere failed (see $log)"

for file in touch-calibrate.exe "$zip_name"; do
  cmp -s "$build/$file" "$copy/build/windows-i686/$file" ||
    fail "$file differs between $build and a build of the same sources elsewhere" \
      "($(cmp "$build/$file" "$copy/build/windows-i686/$file" | head -n1))"
done
echo "check_reproducible: touch-calibrate.exe ($(sha256sum "$build/touch-calibrate.exe" | cut -c1-16))" \
  "and $(basename "$zip_name") ($(sha256sum "$build/$zip_name" | cut -c1-16)) the same from another" \
  "path and time: ok"
