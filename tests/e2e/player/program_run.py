"""Plays a pen script against the Windows program's window the way a user would: the pen as the
left button at exact screen pixels, Escape, the right button, keys, and the message boxes
answered from the keyboard. Before each action the player waits for the state it needs (the
calibration window mapped over the whole screen, a box up with its text traced, the keyboard
focus taken), each wait with a deadline of its own that names what it waited for."""

import os
import subprocess
import time

import box_trace
from steps import NotYet, ProgramEnded, StepFailed

MAIN_TITLE = "Calibration"

# Seconds each kind of step may take. Generous: a loaded machine slows Wine's start and its
# timer, and a step that passes returns as soon as its state is there.
START_LIMIT = 60
WINDOW_LIMIT = 30
BOX_LIMIT = 20
CHECKPOINT_LIMIT = 20
END_LIMIT = 60
# How long a travel check samples the screen after the lift; a slide under Wine takes about half
# a second, on a loaded machine a few.
TRAVEL_LIMIT = 10
# The crosses' half size, and the 20 pixels they sit inside the screen's edges.
CROSS_HALF = 16
INSET = 20
# A move right after a move waits until the program's window thread has slept this long without
# waking: it has taken the first, which the platform would otherwise merge with the second into
# one move while both are queued.
IDLE_QUIET = 0.05

# The keys that type a character of a `char N` line; printable ASCII goes by its keysym number.
CHARACTER_KEYS = {27: "Escape", 13: "Return", 9: "Tab", 8: "BackSpace", 32: "space"}
# Enter picks a box's default button and Escape Cancel; Wine's OK button has no mnemonic, so
# Tab moves to it (from Cancel, the default of the question) before Enter.
ANSWER_KEYS = {None: ["Return"], "ok": ["Tab", "Return"], "cancel": ["Escape"]}
# The script's events that the system or another program makes, played by the desktop helper.
DESKTOP_EVENTS = ("expose", "invalidate", "tick", "end-session", "lock", "switch-user", "suspend",
                  "deactivate", "display", "cancel-mode", "gesture-query")
# Those that may come while a box is up (`at-box EVENT`): at once, with no pen, key or clock.
BOX_EVENTS = tuple(event for event in DESKTOP_EVENTS if event != "invalidate")
# The device keys' six calibration values, in the order the transfer model takes them.
CALIBRATION_VALUES = ("VARA_X_OFFSET", "VARA_X_GAIN", "VARA_X_GAIN_DIV", "VARA_Y_OFFSET",
                      "VARA_Y_GAIN", "VARA_Y_GAIN_DIV")


def exit_status(returncode):
    """The status as a shell reports it: a signal's number plus 128."""
    return 128 - returncode if returncode < 0 else returncode


def thread_state(pid):
    """The state letter and the context switch count of the process's first thread (the one that
    runs the program's window and message loop), or None once the process has gone."""
    try:
        with open(f"/proc/{pid}/task/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        switches = int(fields["voluntary_ctxt_switches"]) + int(
            fields["nonvoluntary_ctxt_switches"])
        return fields["State"].split()[0], switches
    except (OSError, KeyError, ValueError):
        return None


def lines_in(path):
    with open(path, "rb") as file:
        return file.read().count(b"\n")


class Play:
    """Everything one scenario's runs share: the screen, the steps, the settings and the counts
    that go on from run to run (boxes are counted in one trace over all runs)."""

    def __init__(self, screen, steps, args, comparison, pictures, box_pictures):
        self.x, self.steps, self.args = screen, steps, args
        self.width, self.height = args.screen
        self.comparison, self.pictures, self.box_pictures = comparison, pictures, box_pictures
        self.boxes_seen = 0
        self.checkpoint_index = 0
        self.failures = []

    def report(self, text):
        print(f"{self.args.name}: {text}", flush=True)
        self.failures.append(text)


class ProgramRun:
    """One start of the program and the part of the script it plays."""

    def __init__(self, play, process):
        self.play, self.x, self.steps, self.args = play, play.x, play.steps, play.args
        self.width, self.height = play.width, play.height
        self.process = process
        self.main = None  # the calibration window, once it covered the screen
        self.pointer = self.x.pointer()
        self.pen_down = False
        self.last_event = None
        self.pending_answer = None
        self.pending_box_events = []  # (line number, event, words) for the next box
        self.travel_check = False  # the next lift starts a slide whose travel is watched
        self.observed_boxes = []  # (driver lines written before it opened, its event log line)

    def running(self):
        return self.process.poll() is None

    # --- the program's windows ---------------------------------------------------------------
    def windows(self):
        return self.x.program_windows(self.process.pid)

    def find_box(self):
        for window in self.windows():
            if window.title != MAIN_TITLE and (self.main is None or window.id != self.main.id):
                return window
        return None

    def find_main(self):
        for window in self.windows():
            if window.title == MAIN_TITLE:
                return window
        return None

    def wait_started(self):
        self.steps.wait("the program's window or a box to appear", START_LIMIT,
                        lambda: not self.running() or self.find_box() or self.find_main())

    def main_window(self, number):
        """The calibration window, mapped and covering the screen from (0, 0)."""
        if self.main is not None and self.x.is_viewable(self.main.id):
            return self.main
        wanted = f"X=0 Y=0 WIDTH={self.width} HEIGHT={self.height}"

        def covering():
            if not self.running():
                raise ProgramEnded(number)
            window = self.find_main()
            if window is None:
                raise NotYet("no calibration window is mapped")
            if window.geometry() != wanted:
                raise NotYet(f"the window is at {window.geometry()}")
            return window

        self.main = self.steps.wait(
            f"line {number}: the calibration window to cover the {self.width}x{self.height} "
            "screen", WINDOW_LIMIT, covering)
        return self.main

    def focus_main(self, number):
        main = self.main_window(number)
        self.steps.wait(f"line {number}: the calibration window to take the focus", WINDOW_LIMIT,
                        lambda: self.x.take_focus(main.id))

    def ready(self, number):
        """Before an input event: the boxes answered and the window there to receive it."""
        self.handle_boxes()
        if not self.running():
            raise ProgramEnded(number)
        self.main_window(number)

    # --- boxes -------------------------------------------------------------------------------
    def handle_boxes(self):
        while self.running():
            box = self.find_box()
            if box is None:
                return
            self.answer_box(box)

    def answer_box(self, box):
        """Answers the box that is up: the queued answer, or its default button. A window that
        goes before it is ready was no box to answer (a box that closes by itself shows in the
        count of boxes opened against those seen)."""
        number = self.play.boxes_seen + 1
        what = f"box {number} '{box.title}'"
        texts = []

        def box_ready():
            if not self.running() or not self.x.is_viewable(box.id):
                return "gone"
            texts[:] = box_trace.traced_texts(self.args.program_log)
            if len(texts) < number:
                raise NotYet(f"Wine has traced {len(texts)} boxes")
            if not self.x.take_focus(box.id):
                raise NotYet("the focus is elsewhere")
            return "ready"

        if self.steps.wait(f"{what} to be traced and take the focus", BOX_LIMIT,
                           box_ready) == "gone":
            return
        self.play.boxes_seen = number
        text = box_trace.logged_form(texts[number - 1], self.args.codepage)
        if self.play.box_pictures is not None:
            self.play.box_pictures.keep(f"box-{number}")
        self.observed_boxes.append((lines_in(self.args.driver_log),
                                    f'box "{box.title}" "{text}"'))
        events, self.pending_box_events = self.pending_box_events, []
        for line_number, event, words in events:
            self.desktop_event(event, line_number, words)
        if events and self.pending_answer is None:
            # No answer for it: the box must close by itself, its loop ended by the quit the
            # window posted while handling the event.
            self.steps.wait(f"{what} to close by itself after line {events[-1][0]} "
                            f"('{events[-1][1]}')", BOX_LIMIT,
                            lambda: not self.running() or not self.x.is_viewable(box.id))
            return
        if events:
            def still_up():
                if not self.running() or not self.x.is_viewable(box.id):
                    raise StepFailed(f"{what} closed after line {events[-1][0]} "
                                     f"('{events[-1][1]}') before the answer the script has "
                                     "for it")
                if not self.x.take_focus(box.id):
                    raise NotYet("the focus is elsewhere")
                return True

            self.steps.wait(f"{what} to take the focus again after its events", BOX_LIMIT,
                            still_up)
        pending, self.pending_answer = self.pending_answer, None
        if isinstance(pending, tuple):
            keys = self.tap_box(pending, number)
        else:
            keys = ANSWER_KEYS[pending]
        for key in keys:
            self.x.press_chord(key)
        done = " ".join(keys) if not isinstance(pending, tuple) else "the touch " + " ".join(keys)
        self.steps.wait(f"{what} to close after {done.strip()}", BOX_LIMIT,
                        lambda: not self.running() or not self.x.is_viewable(box.id))

    # --- a box answered by a touch ------------------------------------------------------------
    def button_rect(self, name, number):
        """Where the box up shows its button `name`, on the screen: left, top, right, bottom
        (right and bottom outside), as the program's own box reports it."""
        if self.args.desktop_events is None:
            raise StepFailed(f"line {number}: a touch on a box wants --desktop-events")
        found = subprocess.run(["wine", self.args.desktop_events, "button", name],
                               cwd=self.args.run_dir, capture_output=True, timeout=30)
        words = found.stdout.decode("ascii", "replace").split()
        if found.returncode != 0 or len(words) != 4:
            raise StepFailed(f"line {number}: the box's {name} button was not found "
                             f"({found.stderr.decode('latin-1').strip()})")
        return tuple(int(word) for word in words)

    def in_calibration_mode(self):
        """True when the stand-in's last control call entered calibration mode and nothing has
        left it since."""
        with open(self.args.driver_log, "rb") as log:
            calls = [line for line in log.read().decode("latin-1").splitlines()
                     if line.startswith("control ")]
        return bool(calls) and calls[-1] == "control 163 -> 0"

    def stored_calibration(self, number):
        """The six calibration values the device keys hold: what the driver loaded as the
        session started, since the program writes them only after the question is answered.
        The first identifier with a complete set wins, and in it the last instance, as the driver
        and the program read them."""
        for identifier in ("PNP0F13", "PNP0F03", "PNP0F0B"):
            found = subprocess.run(
                ["wine", "reg", "query",
                 f"HKLM\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\{identifier}", "/s"],
                capture_output=True, timeout=60)
            chosen, values = None, {}
            for line in found.stdout.decode("latin-1").splitlines() + ["HKEY_"]:
                if line.startswith("HKEY_"):
                    if all(name in values for name in CALIBRATION_VALUES):
                        chosen = [values[name] for name in CALIBRATION_VALUES]
                    values = {}
                    continue
                words = line.split()
                if len(words) == 3 and words[1] == "REG_DWORD":
                    values[words[0].upper()] = int(words[2], 16) & 0xFFFF
            if chosen is not None:
                return chosen
        raise StepFailed(f"line {number}: no device keys to place the touch through")

    def tap_box(self, pending, number):
        """Touches the box where the user aims, the point as the stand-in driver delivers it:
        as given in calibration mode, otherwise through the stored calibration by the program's
        own transfer model. The keys still to press: Enter when the touch met neither button,
        as the box then waits for the user and takes the default."""
        kind, where = pending
        if kind == "button":
            left, top, right, bottom = self.button_rect(where, number)
            panel = (left + (right - left) // 2, top + (bottom - top) // 2)
        else:
            panel = where
        if self.in_calibration_mode():
            placed = panel
        else:
            placing = subprocess.run(
                [os.path.join(self.args.tools, "touch_placement"), str(self.width),
                 str(self.height), str(panel[0]), str(panel[1]),
                 *(str(value) for value in self.stored_calibration(number))],
                capture_output=True, timeout=30)
            if placing.returncode != 0:
                raise StepFailed(f"line {number}: the touch could not be placed")
            placed = tuple(int(word) for word in placing.stdout.split())
        on_button = False
        for name in ("ok", "cancel"):
            try:
                left, top, right, bottom = self.button_rect(name, number)
            except StepFailed:
                continue  # a box with one button
            on_button |= left <= placed[0] < right and top <= placed[1] < bottom
        self.move_pointer(*placed)
        self.x.button(1, True)
        self.x.button(1, False)
        return [] if on_button else ["Return"]

    # --- checkpoints -------------------------------------------------------------------------
    def checkpoint(self, number):
        index = self.play.checkpoint_index
        self.play.checkpoint_index += 1
        if self.play.pictures is not None:
            self.handle_boxes()
            self.play.pictures.keep(f"screen-{index + 1}")
            return
        comparison = self.play.comparison

        def matched():
            self.handle_boxes()
            if not self.running():
                return "ended"
            return "matched" if comparison.matches(index) else None

        try:
            outcome = self.steps.wait(f"line {number}: the screen to be the simulator's",
                                      CHECKPOINT_LIMIT, matched)
        except StepFailed:
            outcome = "differs"
        if outcome == "matched":
            for point in comparison.planted_pixels_missed(index):
                self.play.report(f"at line {number} the comparison misses a blue pixel planted "
                                 f"at {point} in the prompt row")
            # The finishing frame of a slide that ends exactly on its corner changes no pixel;
            # a few timer periods let it come before the next event.
            time.sleep(0.1)
            return
        self.play.report(f"the screen at line {number} differs from the simulator's:\n"
                         + "\n".join(comparison.report_mismatch(index)))

    # --- a second copy -----------------------------------------------------------------------
    def second_start(self, number):
        """A second copy while this one runs must end at once, with 0, without calling the
        control library."""
        self.ready(number)
        with open(self.args.driver_log, "rb") as log:
            before = log.read()
        with open(self.args.second_start_log, "ab") as log:
            try:
                status = exit_status(subprocess.run(self.args.command, cwd=self.args.run_dir,
                                                    stdout=log, stderr=log,
                                                    timeout=START_LIMIT).returncode)
            except subprocess.TimeoutExpired:
                raise StepFailed(f"a second start did not end within {START_LIMIT} s "
                                 f"(line {number})") from None
        if status != 0:
            raise StepFailed(f"a second start ended with {status}, expected 0 (line {number})")
        with open(self.args.driver_log, "rb") as log:
            if log.read() != before:
                raise StepFailed("a second start called the control library")
        if not self.running():
            raise StepFailed("the running program ended when a second one started")

    # --- what the system or another program does ---------------------------------------------
    def desktop_event(self, event, number, words=()):
        """What the system or another program does to the window, which a user cannot do: done by
        the helper built beside the stand-in. `deactivate` is the real event: a window of the
        helper's comes to the front."""
        if self.args.desktop_events is None:
            raise StepFailed(f"line {number}: '{event}' wants --desktop-events")
        helper_event = ["foreground"] if event == "deactivate" else [event, *words]
        with open(self.args.desktop_events_log, "ab") as log:
            try:
                status = subprocess.run(["wine", self.args.desktop_events, *helper_event],
                                        cwd=self.args.run_dir, stdout=log, stderr=log,
                                        timeout=30).returncode
            except subprocess.TimeoutExpired:
                status = None
        if status != 0:
            raise StepFailed(f"line {number}: '{event}' could not be played (see "
                             f"{os.path.basename(self.args.desktop_events_log)})")

    # --- a slide, as it goes -----------------------------------------------------------------
    def crosses(self):
        """The crosses' centres in the order of the run."""
        right = self.width - INSET if self.width % 10 == 0 else self.width - 24
        return [(INSET, INSET), (INSET, self.height - INSET), (right, self.height - INSET),
                (right, INSET)]

    def watch_travel(self, x, y, number):
        """After the lift at (x, y) on a cross, the screen is sampled until the cross's ink shows
        between that cross and the next, clear of both: the cross travels, it does not vanish at
        one corner and appear at the other. The settled screens cannot tell the two apart."""
        crosses = self.crosses()
        here = min(range(3), key=lambda k: abs(crosses[k][0] - x) + abs(crosses[k][1] - y))
        (ax, ay), (bx, by) = crosses[here], crosses[here + 1]
        # The band the block crosses, without the squares the two crosses stand in.
        reach = CROSS_HALF + 1
        if ax == bx:
            band = (ax - reach, min(ay, by) + reach, ax + reach, max(ay, by) - reach)
        else:
            band = (min(ax, bx) + reach, ay - reach, max(ax, bx) - reach, ay + reach)
        arrival = (bx - reach, by - reach, bx + reach, by + reach)
        samples = {"taken": 0}

        def ink_between():
            samples["taken"] += 1
            if self.x.blue_pixels(*band) > 0:
                return True
            if not self.running():
                raise StepFailed(f"line {number}: the program ended during the slide")
            # Both diagonals at the next corner: the slide is over.
            if self.x.blue_pixels(*arrival) >= 4 * CROSS_HALF:
                raise StepFailed(f"line {number}: the cross appeared at ({bx},{by}) without "
                                 f"its ink showing between it and ({ax},{ay}) in "
                                 f"{samples['taken']} samples: it did not travel")
            raise NotYet(f"no ink between the crosses at ({ax},{ay}) and ({bx},{by}) in "
                         f"{samples['taken']} samples of the band {band}")

        self.steps.wait(f"line {number}: the sliding cross to show between its corners",
                        TRAVEL_LIMIT, ink_between, interval=0.002)

    # --- the script --------------------------------------------------------------------------
    def input_taken(self, number):
        """Waits until the window thread has slept through IDLE_QUIET seconds, unwoken."""
        quiet = {"since": None, "state": None}

        def slept_through():
            now = time.monotonic()
            state = thread_state(self.process.pid)
            if state is None or not self.running():
                return True
            if state[0] != "S" or state != quiet["state"]:
                quiet["since"], quiet["state"] = now, state
                raise NotYet(f"the thread is {state[0]} after {state[1]} switches")
            return now - quiet["since"] >= IDLE_QUIET

        self.steps.wait(f"line {number}: the program to take the move before", WINDOW_LIMIT,
                        slept_through, interval=0.01)

    def pen_button(self):
        """The X server's button the pen presses: 1, or 3 where the user swapped the buttons."""
        return 3 if self.args.swapped_buttons else 1

    def other_button(self):
        return 1 if self.args.swapped_buttons else 3

    def move_pointer(self, x, y):
        self.x.move_pointer(x, y)
        self.pointer = (x, y)

    def position(self, line):
        x, y = line.int_word(0), line.int_word(1)
        if x is None or y is None:
            raise StepFailed(f"line {line.number}: {line.event} wants X and Y")
        return x, y

    def key_line(self, line, chord):
        self.ready(line.number)
        self.focus_main(line.number)
        self.x.press_chord(chord)

    def play_line(self, line):
        number, event = line.number, line.event
        if event == "screen-check" or event == "settle":
            self.checkpoint(number)
        elif event == "second-start":
            self.second_start(number)
        elif event == "travel-check":
            self.travel_check = True
        elif event in ("down", "right"):
            x, y = self.position(line)
            self.ready(number)
            if self.pen_down:
                raise StepFailed(f"line {number}: {event} while the pen is down")
            if (x, y) != self.pointer:
                self.move_pointer(x, y)
            if event == "down":
                self.x.button(self.pen_button(), True)
                self.pen_down = True
            else:
                self.x.button(self.other_button(), True)
                self.x.button(self.other_button(), False)
        elif event == "move":
            x, y = self.position(line)
            self.ready(number)
            # The X server reports no motion to where the pointer already is.
            if (x, y) == self.pointer:
                raise StepFailed(f"line {number}: a move to where the pen is cannot be played "
                                 "under X")
            if self.last_event == "move":
                self.input_taken(number)
            self.move_pointer(x, y)
        elif event == "up":
            x, y = self.position(line)
            self.ready(number)
            if not self.pen_down:
                raise StepFailed(f"line {number}: up without down")
            if (x, y) != self.pointer:
                raise StepFailed(f"line {number}: up away from the pen; a move must take it "
                                 "there first")
            self.x.button(self.pen_button(), False)
            self.pen_down = False
            if self.travel_check:
                self.travel_check = False
                self.watch_travel(x, y, number)
        elif event == "key":
            if line.words[:1] != ["esc"]:
                raise StepFailed(f"line {number}: unknown key '{' '.join(line.words)}'")
            self.key_line(line, "Escape")
        elif event == "char":
            code = line.int_word(0)
            if code in CHARACTER_KEYS:
                chord = CHARACTER_KEYS[code]
            elif code is not None and 32 < code < 127:
                chord = f"0x{code:x}"
            else:
                raise StepFailed(f"line {number}: character {' '.join(line.words)} cannot be "
                                 "typed")
            self.key_line(line, chord)
        elif event == "close":
            # Alt+F4 is the system's close request, whatever the window's frame.
            self.key_line(line, "alt+F4")
        elif event in DESKTOP_EVENTS:
            self.ready(number)
            self.desktop_event(event, number, line.words)
        elif event == "wait":
            milliseconds = line.int_word(0)
            if milliseconds is None:
                raise StepFailed(f"line {number}: wait wants milliseconds")
            time.sleep(milliseconds / 1000)
        elif event == "answer":
            if line.words[:1] not in (["ok"], ["cancel"]):
                raise StepFailed(f"line {number}: answer wants ok or cancel")
            self.pending_answer = line.words[0]
        elif event == "tap-button":
            if line.words[:1] not in (["ok"], ["cancel"]):
                raise StepFailed(f"line {number}: tap-button wants ok or cancel")
            self.pending_answer = ("button", line.words[0])
        elif event == "tap":
            self.pending_answer = ("point", self.position(line))
        elif event == "at-box":
            if line.words[:1] not in [[name] for name in BOX_EVENTS]:
                raise StepFailed(f"line {number}: at-box wants one of {', '.join(BOX_EVENTS)}")
            self.pending_box_events.append((number, line.words[0], line.words[1:]))
        else:
            raise StepFailed(f"line {number}: '{event}' is not played under Wine")

    def play_script(self, lines):
        self.wait_started()
        for line in lines:
            self.play_line(line)
            self.last_event = line.event

    def finish(self):
        """The boxes still to come answered, until the program has ended."""

        def ended():
            self.handle_boxes()
            return not self.running()

        self.steps.wait("the program to end after the script", END_LIMIT, ended)

    def event_log(self, status):
        """The driver's lines with each box line put in after the driver lines written before it
        opened, then `exit STATUS`."""
        with open(self.args.driver_log, "rb") as log:
            driver_lines = log.read().decode("latin-1").splitlines()
        out, boxes = [], list(self.observed_boxes)
        for count, line in enumerate(driver_lines, start=1):
            while boxes and boxes[0][0] < count:
                out.append(boxes.pop(0)[1])
            out.append(line)
        out += [line for _, line in boxes]
        out.append(f"exit {status}")
        return out


def start_program(args):
    """The program started with its output appended to the program log."""
    with open(args.program_log, "ab") as log:
        return subprocess.Popen(args.command, cwd=args.run_dir, stdout=log, stderr=log,
                                stdin=subprocess.DEVNULL)


def stop_program(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def opened_boxes(program_log):
    return len(box_trace.traced_texts(program_log))
