# shellcheck shell=bash
# Plays a pen script against the Windows program's window with xdotool, the way a user would:
# the pen as the left button at exact screen pixels, Escape, the right button, the message
# boxes answered from the keyboard (sourced by run-scenario). Every wait polls something the
# program shows (its window, a box, its screen, its end) and gives up after a bounded time.
#
# Uses from run-scenario: program_pid, run_dir, results, work, name, driver_log, tools,
# desktop_events, text_x, text_y (10), screen_width, screen_height, checkpoint_lines.

main_window=""
pointer_x=-1 pointer_y=-1 pen_down=no
pending_answer=""
boxes_seen=0
checkpoint_failures=0
checkpoint_index=0
text_y=10

program_running() { is_running "$program_pid"; }

# The program's visible top-level windows other than the calibration window: its boxes.
find_box() {
  box_window=""
  local id
  for id in $(timeout 10 xdotool search --all --onlyvisible --pid "$program_pid" --name '.' \
    2>/dev/null); do
    [[ $id == "$main_window" ]] && continue
    [[ $(timeout 10 xdotool getwindowname "$id" 2>/dev/null) == Calibration ]] && continue
    box_window=$id
    return 0
  done
  return 1
}

box_gone() { ! program_running || ! timeout 10 xdotool getwindowname "$box_window" >/dev/null 2>&1; }

# Answers the box that is up: the queued answer, or its default button. Enter picks the default
# and Escape Cancel; Wine's OK button has no mnemonic, so Tab moves to it (from Cancel, the
# default of the question) before Enter. The key goes to the box only with the focus on it.
answer_box() {
  local title text keys=(Return)
  boxes_seen=$((boxes_seen + 1))
  title=$(timeout 10 xdotool getwindowname "$box_window" 2>/dev/null) || title="?"
  text=$(box_text_from_trace "$boxes_seen" "$results/program.log" "${codepage:-1252}")
  # In the Korean code page the box as it looks is kept with the run, to show its Hangul drawn
  # (by Wine's fonts, so not compared).
  if [[ ${codepage:-1252} == 949 ]]; then
    timeout 20 xwd -root -silent | convert xwd:- "$results/box-$boxes_seen.png" 2>/dev/null ||
      echo "the box '$title' could not be photographed" >&2
  fi
  printf '%s\tbox "%s" "%s"\n' "$(wc -l <"$driver_log")" "$title" "$text" \
    >>"$work/observed-boxes.txt"
  case "$pending_answer" in
    ok) keys=(Tab Return) ;;
    cancel) keys=(Escape) ;;
  esac
  pending_answer=""
  timeout 10 xdotool windowfocus "$box_window" key "${keys[@]}" ||
    fail "the box '$title' could not be answered"
  wait_for 10 "the box '$title' stayed up after ${keys[*]}" box_gone
}

handle_boxes() {
  while program_running && find_box; do
    answer_box
  done
}

# The calibration window: once it is found, it must cover the screen from (0, 0).
find_main_window() {
  main_window=$(timeout 10 xdotool search --all --onlyvisible --pid "$program_pid" \
    --name '^Calibration$' 2>/dev/null | head -n1)
  [[ -n $main_window ]] || return 1
  local geometry
  geometry=$(timeout 10 xdotool getwindowgeometry --shell "$main_window" |
    grep -E '^(X|Y|WIDTH|HEIGHT)=' | paste -sd' ')
  [[ $geometry == "X=0 Y=0 WIDTH=$screen_width HEIGHT=$screen_height" ]] ||
    fail "the window does not cover the ${screen_width}x$screen_height screen: $geometry"
}

started() { ! program_running || find_box || find_main_window; }

# Before an input event: the boxes answered and the window there to receive it.
window_ready() {
  handle_boxes
  program_running || fail "the program ended before line $1 of the script"
  [[ -n $main_window ]] || find_main_window
}

# text_rows_bite LINE EXPECTED ACTUAL: the Windows screen that matched, with one blue pixel
# planted in its prompt row, above the ink of the first word and again past the end of the
# line, must no longer match: the text rows are compared, not waved through.
text_rows_bite() {
  local planted=$work/planted.png point
  for point in "$((text_x + 12)),$text_y" "$((text_x + 300)),$((text_y + 8))"; do
    convert "xwd:$3" -fill '#0000FF' -draw "point ${point/,/ }" "$planted" ||
      fail "no pixel could be planted in the screenshot"
    if "$tools/screen_compare" --quiet --text "$text_x,$text_y" "$2" "$planted"; then
      echo "$name: at line $1 the comparison misses a blue pixel planted at ($point) in the prompt row"
      checkpoint_failures=$((checkpoint_failures + 1))
    fi
  done
}

# checkpoint: waits until the screen shows what the simulator's did at this point of the
# script, text rows aside; on time-out keeps both screens and says what differs.
checkpoint() {
  local expected=$results/sim/checkpoint-$checkpoint_index.png
  local actual=$results/checkpoint-$checkpoint_index.xwd
  local deadline=$((SECONDS + 10)) matched=no
  while ((SECONDS < deadline)); do
    handle_boxes
    program_running || break
    timeout 20 xwd -root -silent -out "$actual" || fail "no screenshot could be taken"
    if "$tools/screen_compare" --quiet --text "$text_x,$text_y" "$expected" "$actual"; then
      matched=yes
      break
    fi
    sleep 0.05
  done
  if [[ $matched == yes ]]; then
    text_rows_bite "$1" "$expected" "$actual"
    # The finishing frame of a slide that ends exactly on its corner changes no pixel; a few
    # timer periods let it come before the next event.
    sleep 0.1
  else
    echo "$name: the screen at line $1 differs from the simulator's:"
    if [[ -f $actual ]]; then
      "$tools/screen_compare" --text "$text_x,$text_y" --diff "$results/checkpoint-$checkpoint_index-diff.png" \
        "$expected" "$actual" | sed 's/^/  /' || true
      convert "xwd:$actual" "$results/checkpoint-$checkpoint_index.png" 2>/dev/null || true
    else
      echo "  the program ended first"
    fi
    checkpoint_failures=$((checkpoint_failures + 1))
  fi
  checkpoint_index=$((checkpoint_index + 1))
}

# A second copy while this one runs must end at once, with 0, without calling the driver.
second_start() {
  local before status=0
  before=$(cat "$driver_log")
  (cd "$run_dir" && timeout 30 wine touch-calibrate.exe >"$results/second.log" 2>&1) || status=$?
  [[ $status -eq 0 ]] || fail "a second start ended with $status, expected 0 (line $1)"
  [[ $(cat "$driver_log") == "$before" ]] || fail "a second start called the control library"
  program_running || fail "the running program ended when a second one started"
}

# desktop_event EVENT LINE: what the system or another program does to the window and a user
# cannot (`expose`, `tick`, `end-session`), done by the helper built beside the stand-in.
desktop_event() {
  timeout 30 wine "$desktop_events" "$1" >>"$results/desktop-event.log" 2>&1 ||
    fail "line $2: '$1' could not be played (see desktop-event.log)"
}

move_pointer() {
  timeout 10 xdotool mousemove "$1" "$2" || fail "the pointer could not be moved to $1,$2"
  pointer_x=$1 pointer_y=$2
}

char_key() {
  case "$1" in
    27) echo Escape ;;
    13) echo Return ;;
    9) echo Tab ;;
    8) echo BackSpace ;;
    32) echo space ;;
    *)
      ((${1} > 32 && ${1} < 127)) || return 1
      printf "0x%x" "$1"  # xdotool takes a Latin-1 character's keysym by number
      ;;
  esac
}

# play_script FILE: every event in order; `answer` waits for the next box.
play_script() {
  local line number=0 event x y key
  wait_for 60 "neither the window nor a box appeared" started
  read -r pointer_x pointer_y < <(timeout 10 xdotool getmouselocation --shell |
    sed -n 's/^[XY]=//p' | paste -sd' ')
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    if [[ $line =~ ^#[[:space:]]*e2e:[[:space:]]*(screen-check|second-start)[[:space:]]*$ ]]; then
      case "${BASH_REMATCH[1]}" in
        screen-check) checkpoint "$number" ;;
        second-start) window_ready "$number"; second_start "$number" ;;
      esac
      continue
    fi
    line=${line%%#*}
    read -r event x y _ <<<"$line" || true
    [[ -n ${event:-} ]] || continue
    case "$event" in
      down | right)
        window_ready "$number"
        [[ $pen_down == no ]] || fail "line $number: $event while the pen is down"
        [[ $x == "$pointer_x" && $y == "$pointer_y" ]] || move_pointer "$x" "$y"
        if [[ $event == down ]]; then
          timeout 10 xdotool mousedown 1 || fail "line $number: the press failed"
          pen_down=yes
        else
          timeout 10 xdotool click 3 || fail "line $number: the right button failed"
        fi
        ;;
      move)
        window_ready "$number"
        # The X server reports no motion to where the pointer already is.
        [[ $x != "$pointer_x" || $y != "$pointer_y" ]] ||
          fail "line $number: a move to where the pen is cannot be played under X"
        move_pointer "$x" "$y"
        ;;
      up)
        window_ready "$number"
        [[ $pen_down == yes ]] || fail "line $number: up without down"
        [[ $x == "$pointer_x" && $y == "$pointer_y" ]] ||
          fail "line $number: up away from the pen; a move must take it there first"
        timeout 10 xdotool mouseup 1 || fail "line $number: the lift failed"
        pen_down=no
        ;;
      key)
        [[ $x == esc ]] || fail "line $number: unknown key '$x'"
        window_ready "$number"
        timeout 10 xdotool windowfocus "$main_window" key Escape ||
          fail "line $number: Escape could not be sent"
        ;;
      char)
        key=$(char_key "$x") || fail "line $number: character $x cannot be typed"
        window_ready "$number"
        timeout 10 xdotool windowfocus "$main_window" key "$key" ||
          fail "line $number: character $x could not be sent"
        ;;
      close)
        window_ready "$number"
        # Alt+F4 is the system's close request, whatever the window's frame.
        timeout 10 xdotool windowfocus "$main_window" key alt+F4 ||
          fail "line $number: the close request could not be sent"
        ;;
      expose | tick | end-session)
        window_ready "$number"
        desktop_event "$event" "$number"
        ;;
      wait) sleep "$(awk -v ms="$x" 'BEGIN { printf "%.3f", ms / 1000 }')" ;;
      settle) checkpoint "$number" ;;
      answer) pending_answer=$x ;;
      *) fail "line $number: '$event' is not played under Wine" ;;
    esac
  done <"$1"
}

# finish_run: the boxes still to come answered, until the program has ended.
finish_run() {
  local deadline=$((SECONDS + 30))
  while program_running; do
    ((SECONDS < deadline)) || fail "the program did not end after the script (gave up after 30s)"
    handle_boxes
    sleep 0.05
  done
}
