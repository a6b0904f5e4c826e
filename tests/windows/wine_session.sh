# shellcheck shell=bash
# Shared by the Windows program's checks under Wine (sourced, not run): a fresh 32-bit Wine prefix
# served by a Wine server of our own, which is ended by its pid together with every Wine process
# of the session; bounded waits, stopping by pid and the X server come from the shared helpers.
#
# The caller sets `logs` (a folder for the session's logs) and `work` (a scratch folder) first.

# shellcheck source=../support/session_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session_helpers.sh"

session_server_pid=""
wine_session_player=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../e2e/player")

# x_step [--limit S] [--what TEXT] [--while-pid PID] STEP ARGUMENT...: one step on the X server
# (find a window, type keys into it, answer a box, touch), waiting for the state it needs with
# the player's waits; see tests/e2e/player/x_step --help.
x_step() { "$wine_session_player/x_step" "$@"; }

fail() {
  echo "$(basename "$0"): FAIL: $*" >&2
  exit 1
}

session_server_listens() {
  is_running "$session_server_pid" || fail "the Wine server ended at start (see wineserver.log)"
  [[ -n $(find "/proc/$session_server_pid/fd" -lname 'socket:*' 2>/dev/null) ]]
}

# wine_session_start: a new prefix in $work/prefix, its server, and the prefix's first boot.
wine_session_start() {
  : "${work:?the caller sets work}" "${logs:?the caller sets logs}"
  export WINEARCH=win32 WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine keeps its server's socket folder in TMPDIR: inside the work folder it goes with it, and
  # the caller's TMPDIR is left as it was.
  export TMPDIR=$work/tmp
  mkdir -p "$WINEPREFIX" "$TMPDIR"
  wineserver --foreground --persistent >"$logs/wineserver.log" 2>&1 &
  session_server_pid=$!
  # Until it listens, a Wine process would start a server of its own.
  wait_for 20 "the Wine server did not start" session_server_listens
  within 180 "the Wine prefix's first boot" wineboot --init >"$logs/wineboot.log" 2>&1 ||
    fail "the Wine prefix could not be made"
}

# wine_session_start_copy PREFIX: a copy of a prefix made earlier (booted, server stopped) in
# $work/prefix and its server; copying takes well under a second where a boot takes about six.
wine_session_start_copy() {
  : "${work:?the caller sets work}" "${logs:?the caller sets logs}"
  local source=$1
  [[ -d $source ]] || fail "no Wine prefix to copy at $source"
  export WINEARCH=win32 WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  cp -a "$source" "$WINEPREFIX" || fail "the Wine prefix could not be copied"
  wineserver --foreground --persistent >"$logs/wineserver.log" 2>&1 &
  session_server_pid=$!
  wait_for 20 "the Wine server did not start" session_server_listens
}

# wine_desktop_start TABLET.reg: the start of the checks of the program on the tablet's screen: an
# X server of 1024 x 600, a fresh prefix whose windows are not managed (without a window manager,
# managed windows make every closing box wait about two seconds), and the tablet's registry
# values from TABLET.reg. wine_desktop_stop ends it all.
wine_desktop_start() {
  x_server_start 1024x600
  wine_session_start
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >>"$logs/wine.log" 2>&1 || fail "the X11 driver setting could not be written"
  timeout 60 wine reg import "$(timeout 30 winepath -w "$1")" \
    >>"$logs/wine.log" 2>&1 || fail "the tablet's registry values could not be imported"
}

wine_desktop_stop() {
  wine_session_stop
  x_server_stop
}

# wine_session_stop: asked through this prefix's own socket, the server ends every Wine process
# of the session (services, devices, desktop) and then itself; its pid is the fallback.
wine_session_stop() {
  if [[ -n $session_server_pid ]] && is_running "$session_server_pid"; then
    timeout 10 wineserver --kill >/dev/null 2>&1 || true
    local deadline=$((SECONDS + 10))
    while is_running "$session_server_pid" && ((SECONDS < deadline)); do sleep 0.1; done
    stop_pid "$session_server_pid"
  fi
  session_server_pid=""
  wine_session_remove_server_dir
}

# wine_session_remove_server_dir: the server leaves its folder behind, with its lock file, in
# TMPDIR's wine-XXXXXX/server-DEVICE-INODE (of the prefix, in hex); once it has ended, that
# folder goes, and the wine-XXXXXX around it when nothing else is in it.
wine_session_remove_server_dir() {
  local device inode dir
  [[ -n ${WINEPREFIX:-} ]] || return 0
  device=$(stat -c %d "$WINEPREFIX" 2>/dev/null) && inode=$(stat -c %i "$WINEPREFIX") || return 0
  for dir in "${TMPDIR:-/tmp}"/wine-*/"$(printf 'server-%x-%x' "$device" "$inode")"; do
    [[ -d $dir ]] || continue
    rm -rf "$dir"
    rmdir "$(dirname "$dir")" 2>/dev/null || true
  done
}
