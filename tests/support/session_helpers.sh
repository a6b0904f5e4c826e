# shellcheck shell=bash
# Shared by the scripts that drive a program under an X server of their own (sourced, not run):
# bounded waits, stopping processes by pid, and a private Xvfb on a display it picks itself.
#
# The caller defines fail() (one line on standard error, then exit) and sets `work` (a scratch
# folder) and `logs` (a folder for logs) before starting an X server.

# record_step STARTED SECONDS WHAT: with TC_STEPS_LOG set, writes down there the step begun at
# STARTED ($EPOCHREALTIME) with its deadline, as "SECONDS<TAB>DEADLINE<TAB>WHAT".
record_step() {
  [[ -n ${TC_STEPS_LOG:-} ]] || return 0
  # Through the environment: awk -v would read the backslashes of a Windows path as escapes.
  step_started=$1 step_ended=$EPOCHREALTIME step_limit=$2 step_what=${3//$'\t'/ } \
    awk 'BEGIN { printf "%.3f\t%s\t%s\n", ENVIRON["step_ended"] - ENVIRON["step_started"],
      ENVIRON["step_limit"], ENVIRON["step_what"] }' >>"$TC_STEPS_LOG"
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; fails the run after SECONDS
# with WHAT and, when COMMAND set `seen` to what it found instead, that too: "cross 1 not shown
# (gave up after 10s; the pixel at (10, 570) was #FFFFFF)". The wait is written down as
# record_step does, as the player's steps are.
seen=""
wait_for() {
  local limit=$1 what=$2 started=$EPOCHREALTIME deadline
  shift 2
  deadline=$((SECONDS + limit))
  seen=""
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what (gave up after ${limit}s${seen:+; $seen})"
    sleep 0.1
  done
  # WHAT says what a failed wait means; the log names the wait by it.
  record_step "$started" "$limit" "the wait against \"$what\""
}

# within SECONDS WHAT COMMAND...: runs COMMAND for at most SECONDS; its status is COMMAND's, and
# when it ran out of time, "WHAT: gave up after SECONDS s" is said on standard error. The step is
# written down as wait_for's are.
within() {
  local limit=$1 what=$2 started=$EPOCHREALTIME status=0
  shift 2
  timeout "$limit" "$@" || status=$?
  ((status != 124)) || echo "$what: gave up after ${limit} s" >&2
  record_step "$started" "$limit" "$what"
  return "$status"
}

# slowest_step LOG: the step of a steps log that came closest to its deadline, as one line.
slowest_step() {
  [[ -s $1 ]] || { echo "slowest step: none waited"; return 0; }
  awk -F'\t' '{ share = $1 / $2; if (NR == 1 || share > best) { best = share; line = $0 } }
    END { split(line, f, "\t"); printf "slowest step: %s: %.2f s of its %s s (%.1f %%, margin %.2f s)\n",
      f[3], f[1], f[2], 100 * best, f[2] - f[1] }' "$1"
}

is_running() { kill -0 "$1" 2>/dev/null; }

# stop_pid PID: TERM, up to 5 s to go, then KILL.
stop_pid() {
  local pid=$1 deadline=$((SECONDS + 5))
  [[ -n $pid ]] && is_running "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  while is_running "$pid" && ((SECONDS < deadline)); do sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# x_server_start WxH: an Xvfb of that size and depth 24 on a free display, exported as DISPLAY;
# its pid is in x_server_pid. -noreset: by default the server starts afresh whenever its last
# client leaves, and closes on the way any client still in its connection setup, so a program
# starting just as a polling xdotool ends could not open the display ("x11 not available").
x_server_pid=""
x_server_has_display() {
  [[ -s $work/display ]] && return 0
  is_running "$x_server_pid" || seen="it ended: $(tail -n1 "$logs/xvfb.log" 2>/dev/null)"
  return 1
}
x_server_start() {
  : "${work:?the caller sets work}" "${logs:?the caller sets logs}"
  rm -f "$work/display"
  # The server picks a free display itself and writes its number once it accepts clients: it
  # claims each display by binding its socket, which only one server can, so runs started
  # together never share one (six loops starting 240 servers side by side each reached only
  # their own). The log's lines "SocketCreateListener() failed" and "server already running"
  # are that search passing the displays other runs hold, not a failure.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$logs/xvfb.log" 2>&1 &
  x_server_pid=$!
  wait_for 20 "the X server did not start" x_server_has_display
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

x_server_stop() {
  stop_pid "$x_server_pid"
  x_server_pid=""
}
