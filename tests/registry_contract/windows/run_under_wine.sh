#!/usr/bin/env bash
# usage: tests/registry_contract/windows/run_under_wine.sh BUILD_DIR PREFIX
#                                                          LOG_DIR
#
# Builds the registry port's contract tests for 32-bit Windows in BUILD_DIR
# and runs them under Wine against the Win32 adapter, in a copy of the booted
# Wine prefix PREFIX; LOG_DIR receives the build log, the tests' output and
# platform-case-map.txt, the key names of the whole plane the platform's
# registry takes for one (for tests/registry_contract/compare_case_maps.sh).
#
#   -h, --help   this text
#
# Exit status: the tests' (0 when all passed), 2 on a usage or build error.
set -euo pipefail
# shellcheck source=../../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "run_under_wine: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 3 ]]; then
  echo "run_under_wine: wants BUILD_DIR, PREFIX and LOG_DIR (see --help)" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../../..")
build=$1
base_prefix=$(realpath "$2")
mkdir -p "$3"
logs=$(realpath "$3")

if ! cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_TOOLCHAIN_FILE=$source_dir/cmake/toolchain-i686-w64-mingw32.cmake" \
  >"$logs/build.log" 2>&1 || ! cmake --build "$build" >>"$logs/build.log" 2>&1; then
  echo "registry contract: the Windows build failed (see $logs/build.log)" >&2
  exit 2
fi

# shellcheck source=../../windows/wine_session.sh
source "$source_dir/tests/windows/wine_session.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-contract.XXXXXX")
trap 'wine_session_stop; rm -rf "$work"' EXIT
unset DISPLAY
wine_session_start_copy "$base_prefix"
cp "$build/registry_contract_tests.exe" "$work/"
cd "$work"

# The platform documents no order of enumeration ("subkeys are not ordered"). Wine compares
# names folded to lower case, so "_" comes before the letters; the simulated registry folds
# them to upper case, which puts it after. That one case is left to the native run; names of
# letters alone enumerate alike on both.
status=0
timeout 120 wine registry_contract_tests.exe \
  --gtest_filter='-RegistryContract.SubkeysEnumerateInCaseInsensitiveAlphabeticalOrder' \
  >"$logs/tests.txt" 2>"$logs/wine.log" || status=$?
tr -d '\r' <"$logs/tests.txt" | grep -E '^\[  (PASSED|FAILED) ' || true
tr -d '\r' <"$logs/tests.txt" | grep -B1 -A6 ': Failure$' || true

# The names of the whole plane the platform's registry takes for one, which
# tests/registry_contract/compare_case_maps.sh holds the simulator's case table to.
cp "$build/name_case_map.exe" "$work/"
if ! timeout 120 wine name_case_map.exe >"$logs/platform-case-map.txt" 2>>"$logs/wine.log"; then
  echo "registry contract: the platform's case map was not made (see $logs/wine.log)"
  status=1
fi
exit "$status"
