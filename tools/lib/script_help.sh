# shellcheck shell=bash
# Sourced by the project's scripts, which keep their usage in one place, the comment at their
# top: script_help prints it, from its "# usage:" line to the comment's end, without the "# ".
# The script is found as it was started, before it changes folder.
script_help_file=$(readlink -f "$0")
script_help() {
  awk '!started && /^# usage: / { started = 1 }
    started && !/^#( |$)/ { exit }
    started { sub(/^# ?/, ""); print }' "$script_help_file"
}
