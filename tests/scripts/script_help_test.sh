#!/usr/bin/env bash
# usage: tests/scripts/script_help_test.sh SOURCE_DIR
#
# Checks --help, -h and an unknown option of every executable script in
# SOURCE_DIR (tools/, tests/, bench/, .ci/, platform/).
#
# Every executable script must answer --help and -h with its usage on standard
# output, nothing on standard error, every line under 80 columns, exit 0; and
# an unknown option with one line on standard error that begins with its name
# and ends "unknown option 'X' (see --help)", exit 2, having done nothing
# else. The glyph table's generator is one of them.
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help)
    script_help
    exit 0
    ;;
  -*) echo "script_help_test: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 1 && -d $1 ]] || { echo "script_help_test: wants SOURCE_DIR (see --help)" >&2; exit 2; }
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tc-script-help.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scripts=()
while IFS= read -r script; do
  [[ $(head -c 2 "$root/$script") == '#!' ]] && scripts+=("$script")
done < <(cd "$root" && find tools tests bench .ci platform -type f -perm -u+x -not -path '*/corpus/*' | sort)
((${#scripts[@]} >= 10)) || fail "only ${#scripts[@]} scripts found under $root"
[[ " ${scripts[*]} " == *" platform/sim/canvas/glyphs/make_glyph_table "* ]] ||
  fail "the glyph table's generator is not among the scripts found"

for script in "${scripts[@]}"; do
  for option in --help -h; do
    status=0
    (cd "$work" && timeout 20 "$root/$script" "$option" >"$work/out" 2>"$work/err") || status=$?
    [[ $status -eq 0 ]] || fail "$script $option: exit status $status"
    [[ ! -s $work/err ]] || fail "$script $option: wrote to standard error: $(head -n1 "$work/err")"
    head -n1 "$work/out" | grep -q '^usage: ' || fail "$script $option: does not start with usage:"
    (($(wc -l <"$work/out") >= 3)) || fail "$script $option: says too little"
    if long=$(awk 'length($0) >= 80' "$work/out") && [[ -n $long ]]; then
      fail "$script $option: lines of 80 columns or more: $long"
    fi
  done
  # The usage is spelt once, at the top: the comment from its "# usage:" line (tools/lib/
  # script_help.sh prints it), or a Python script's docstring. The player's commands build
  # theirs with argparse from the options they declare.
  case $script in
    tests/e2e/player/*) ;;
    *)
      if grep -q '^# usage: ' "$root/$script"; then
        awk '!started && /^# usage: / { started = 1 } started && !/^#( |$)/ { exit }
          started { sub(/^# ?/, ""); print }' "$root/$script" >"$work/header"
      elif head -n1 "$root/$script" | grep -q python; then
        python3 -c 'import ast, sys; print(ast.get_docstring(ast.parse(open(sys.argv[1]).read()), clean=False) or "", end="")' \
          "$root/$script" >"$work/header"
      else
        : >"$work/header"
      fi
      cmp -s "$work/header" "$work/out" || fail "$script --help: not the comment or docstring at its top"
      rm -f "$work/header"
      ;;
  esac

  status=0
  (cd "$work" && timeout 20 "$root/$script" --no-such-option >"$work/out" 2>"$work/err") ||
    status=$?
  [[ $status -eq 2 ]] || fail "$script --no-such-option: exit status $status, not 2"
  [[ ! -s $work/out ]] || fail "$script --no-such-option: wrote to standard output"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$script --no-such-option: not one line: $(cat "$work/err")"
  grep -q -- "unknown option '--no-such-option' (see --help)$" "$work/err" ||
    fail "$script --no-such-option: the line does not end \"unknown option '--no-such-option' (see --help)\": $(cat "$work/err")"
  # The line begins with the script's name, as its user typed it or without the folder; a name
  # as plain as "run" only with its folder.
  name=$(basename "$script")
  name=${name%.*}
  if [[ ${#name} -le 3 ]]; then prefixes=("$script"); else prefixes=("$script" "$name"); fi
  named=no
  for prefix in "${prefixes[@]}"; do
    [[ $(head -c $((${#prefix} + 2)) "$work/err") == "$prefix: " ]] && named=yes
  done
  [[ $named == yes ]] || fail "$script --no-such-option: the line does not begin with its name: $(cat "$work/err")"
  # Nothing was made: the scratch folder holds only the test's own files.
  [[ $(find "$work" -mindepth 1 -not -name out -not -name err | wc -l) -eq 0 ]] ||
    fail "$script: left files behind in its working folder"
done

((failures == 0)) || { echo "script_help_test: $failures failures" >&2; exit 1; }
echo "script_help_test: ${#scripts[@]} scripts: ok"
