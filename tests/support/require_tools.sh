# shellcheck shell=bash
# Shared by the scripts that run the Windows program's checks (sourced, not run): the commands a
# script needs, checked before it does anything, with one line naming what is missing.

# require_tools NAME TOOL...: exits 2 with "NAME: TOOL is not installed" when a TOOL is not a
# command; tools/install-deps installs every one of them.
require_tools() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "$name: $tool is not installed (tools/install-deps installs it)" >&2; exit 2; }
  done
}

# require_x_steps NAME: what tests/e2e/player/x_step needs, the Python X library with XTEST.
require_x_steps() {
  require_tools "$1" /usr/bin/python3
  /usr/bin/python3 -c 'import Xlib.ext.xtest' 2>/dev/null ||
    { echo "$1: python3-xlib is not installed (tools/install-deps installs it)" >&2; exit 2; }
}
