# shellcheck shell=bash
# Sourced by the project's scripts, which keep their usage in one place, the comment at their
# top: script_help prints it, from its "# usage:" line to the comment's end, without the "# ".
script_help() {
  awk '!started && /^# usage: / { started = 1 }
    started && !/^#( |$)/ { exit }
    started { sub(/^# ?/, ""); print }' "$0"
}
