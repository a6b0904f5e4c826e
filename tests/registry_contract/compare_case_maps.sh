#!/usr/bin/env bash
# usage: tests/registry_contract/compare_case_maps.sh PLATFORM_MAP SIM_PROGRAM
#
# Holds the simulated registry's case table to the platform's over the whole
# Basic Multilingual Plane: compares the key names the platform's registry
# took for one (PLATFORM_MAP: name_case_map.exe's output under Wine, a line
# "UNIT FIRST" for each name that opened the key made with FIRST) with the
# ones the simulated registry takes for one (SIM_PROGRAM: the native
# name-case-map). Prints the count, and each name on which they differ.
#
#   -h, --help   this text
#
# Exit status: 0 when they fold the same names, 1 when not, 2 on a usage
# error.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "compare_case_maps: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
if [[ $# -ne 2 || ! -f $1 || ! -x $2 ]]; then
  echo "compare_case_maps: wants PLATFORM_MAP and SIM_PROGRAM (see --help)" >&2
  exit 2
fi
platform=$(tr -d '\r' <"$1")
simulator=$("$2")
[[ -n $platform ]] || { echo "compare_case_maps: $1 folds no name at all; not the platform's map" >&2; exit 1; }

folded=$(wc -l <<<"$platform")
missed=$(comm -23 <(LC_ALL=C sort <<<"$platform") <(LC_ALL=C sort <<<"$simulator"))
extra=$(comm -13 <(LC_ALL=C sort <<<"$platform") <(LC_ALL=C sort <<<"$simulator"))
if [[ -z $missed && -z $extra ]]; then
  echo "name case: the simulator folds the $folded names of the plane the platform folds onto" \
    "an earlier one, and no other"
  exit 0
fi
# A line "UNIT FIRST": UNIT opened the key made with FIRST.
[[ -z $missed ]] || echo "name case: two names in the simulator, one on the platform" \
  "($(wc -l <<<"$missed") of its $folded):" $(sed 's/ /->/' <<<"$missed")
[[ -z $extra ]] || echo "name case: one name in the simulator, two on the platform" \
  "($(wc -l <<<"$extra")):" $(sed 's/ /->/' <<<"$extra")
exit 1
