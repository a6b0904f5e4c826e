# shellcheck shell=bash
# What the end-to-end runner compares (sourced by run-scenario and tools/try-windows): the event
# log the player saw against the simulator's, and the registry values the program touches, read
# from Wine's and the simulator's .reg exports.

# reduce_sim_log LOG: the simulator's log as the runner can see the same events under Wine: a
# box's style and answer are not visible from outside, so a box line keeps its title and text
# (what the answer did shows in the driver lines and the registry).
reduce_sim_log() {
  sed -E 's/^(box ".*") -?[0-9]+ -> [a-z]+$/\1/' "$1"
}

# compare_files WHAT EXPECTED ACTUAL: prints each differing line; false when they differ.
compare_files() {
  if diff -u --label "simulator" --label "Windows program" "$2" "$3" >"$work/diff.txt"; then
    return 0
  fi
  echo "$name: $1 differs:"
  tail -n +3 "$work/diff.txt" | grep -E '^[-+]' | sed 's/^-/  expected: /; s/^+/  got:      /'
  return 1
}

# export_registry PREFIX: the keys the program reads and writes, as Wine's registry tool
# exports them, into PREFIX-machine.reg and PREFIX-user.reg (empty when a key does not exist).
export_registry() {
  local key file
  for pair in "HKLM\\SYSTEM\\CurrentControlSet\\Enum\\ACPI|$1-machine.reg" \
    "HKCU\\Control Panel\\Mouse|$1-user.reg"; do
    key=${pair%%|*} file=${pair#*|}
    : >"$file"
    timeout 60 wine reg export "$key" "$(timeout 30 winepath -w "$file")" /y \
      >>"$logs/wine.log" 2>&1 || : >"$file"  # a key that does not exist exports nothing
  done
}

# registry_values FILE.reg...: one line a value under the three touch identifiers and for the
# double-click size, "KEY\NAME=DATA", key and name in lower case (the registry ignores case),
# plus "KEY\" for every parameters key (an empty one shows as that line alone);
# sorted. Reads UTF-16 (Wine's exports) and UTF-8 files alike.
registry_values() {
  local file
  for file in "$@"; do
    if [[ $(head -c2 "$file" | od -An -tx1 | tr -d ' ') == fffe ]]; then
      iconv -f UTF-16 -t UTF-8 "$file"
    else
      cat "$file"
    fi | tr -d '\r'
    echo
  done | awk '
    function keep_key(k) { return k ~ /^hkey_local_machine\\system\\currentcontrolset\\enum\\acpi\\pnp0f(13|03|0b)\\/ }
    /\\$/ { pending = pending substr($0, 1, length($0) - 1); next }
    { $0 = pending $0; pending = "" }
    /^\[/ { key = tolower(substr($0, 2, length($0) - 2))
           if (keep_key(key) && key ~ /\\device parameters$/) print key "\\"
           next }
    /^"/ {
      split_at = index($0, "\"=")
      value_name = tolower(substr($0, 2, split_at - 2)); data = substr($0, split_at + 2)
      if (data ~ /^(dword|hex)/) { data = tolower(data); gsub(/[ \t]/, "", data) }
      if (keep_key(key) ||
          (key == "hkey_current_user\\control panel\\mouse" && value_name ~ /^doubleclick(height|width)$/))
        print key "\\" value_name "=" data
    }
  ' | LC_ALL=C sort -u
}
