#!/usr/bin/env bash
# usage: tests/scripts/check_all_options.sh SOURCE_DIR
#
# Checks that SOURCE_DIR/tools/check-all reads --only and --fuzz-seconds with
# their value after a space or after '=', and refuses in one line what it does
# not take. One line a failure, exit 1.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help)
    script_help
    exit 0
    ;;
  -*) echo "check_all_options: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 1 && -d $1 ]] || { echo "check_all_options: wants SOURCE_DIR (see --help)" >&2; exit 2; }
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-check-all-options.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# refused LINE ARGS...: check-all ends with status 2, exactly LINE on standard error, nothing else.
refused() {
  local line=$1 status=0
  shift
  (cd "$work" && "$root/tools/check-all" "$@" >"$work/out" 2>"$work/err") || status=$?
  if ((status != 2)) || [[ $(cat "$work/err") != "$line" || -s $work/out ]]; then
    echo "FAIL: check-all $*: status $status, said '$(cat "$work/err")$(head -c 200 "$work/out")'," \
      "not '$line'" >&2
    failures=$((failures + 1))
  fi
}

# Each refusal names the value it was given: so the value after '=' was read as the option's.
for form in space equals; do
  only=(--only nope) seconds=(--fuzz-seconds 0) stage_and_bad=(--only e2e --fuzz-seconds x)
  if [[ $form == equals ]]; then
    only=(--only=nope) seconds=(--fuzz-seconds=0) stage_and_bad=(--only=e2e --fuzz-seconds=x)
  fi
  refused "check-all: --only: no stage 'nope' (see --help)" "${only[@]}"
  refused "check-all: --fuzz-seconds wants a whole number of seconds (see --help)" "${seconds[@]}"
  refused "check-all: --fuzz-seconds wants a whole number of seconds (see --help)" \
    "${stage_and_bad[@]}"
done
refused "check-all: --only: no stage '' (see --help)" --only=
refused "check-all: --only wants a stage (see --help)" --only
refused "check-all: unknown option '--onl=e2e' (see --help)" --onl=e2e
# A plain word is not called an option; a stage's name points to --only.
refused "check-all: unexpected word 'extra': check-all takes options only (see --help)" extra
refused "check-all: unexpected word 'e2e': a stage is chosen with --only e2e (see --help)" \
  --fuzz-seconds 5 e2e

((failures == 0)) || { echo "check_all_options: $failures failures" >&2; exit 1; }
echo "check_all_options: ok"
