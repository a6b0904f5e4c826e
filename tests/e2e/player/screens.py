"""The player's screenshots: the whole X screen taken with xwd, held against the simulator's screen
at the same point of the script with the native screen comparison, or kept as PNG pictures once
the screen is at rest (the demonstration's way)."""

import filecmp
import os
import subprocess
import time

from steps import StepFailed

TEXT_Y = 10  # the prompt row's top; the message row is 20 pixels lower


def run(command, timeout=30, **kwargs):
    try:
        return subprocess.run(command, timeout=timeout, **kwargs).returncode
    except subprocess.TimeoutExpired:
        return 124


def take(path):
    if run(["xwd", "-root", "-silent", "-out", path], timeout=20) != 0:
        raise StepFailed("no screenshot could be taken")


def to_png(xwd, png):
    return run(["convert", f"xwd:{xwd}", png], stderr=subprocess.DEVNULL) == 0


class Comparison:
    """The screens against the simulator's: TOOLS holds screen_compare, EXPECTED the simulator's
    checkpoint-N.png, DIFFERENCES receives both screens and a difference picture on a mismatch."""

    def __init__(self, tools, expected, differences, work, text_x):
        self.compare = os.path.join(tools, "screen_compare")
        self.expected, self.differences, self.work = expected, differences, work
        self.text = f"{text_x},{TEXT_Y}"
        self.text_x = text_x

    def expected_screen(self, index):
        return os.path.join(self.expected, f"checkpoint-{index}.png")

    def screenshot(self, index):
        return os.path.join(self.work, f"checkpoint-{index}.xwd")

    def matches(self, index):
        actual = self.screenshot(index)
        take(actual)
        return run([self.compare, "--quiet", "--text", self.text, self.expected_screen(index),
                    actual]) == 0

    def planted_pixels_missed(self, index):
        """The Windows screen that matched, with one blue pixel planted in its prompt row, above
        the ink of the first word and again past the end of the line, must no longer match: the
        text rows are compared, not waved through. Returns the plants that were missed."""
        planted = os.path.join(self.work, "planted.png")
        missed = []
        for x, y in ((self.text_x + 12, TEXT_Y), (self.text_x + 300, TEXT_Y + 8)):
            if run(["convert", f"xwd:{self.screenshot(index)}", "-fill", "#0000FF", "-draw",
                    f"point {x} {y}", planted]) != 0:
                raise StepFailed("no pixel could be planted in the screenshot")
            if run([self.compare, "--quiet", "--text", self.text, self.expected_screen(index),
                    planted]) == 0:
                missed.append(f"({x},{y})")
        return missed

    def report_mismatch(self, index):
        """What differs, indented, with both screens and the difference kept."""
        actual = self.screenshot(index)
        if not os.path.exists(actual):
            return ["  the program ended first"]
        diff = os.path.join(self.differences, f"checkpoint-{index}-diff.png")
        result = subprocess.run([self.compare, "--text", self.text, "--diff", diff,
                                 self.expected_screen(index), actual],
                                capture_output=True, text=True, timeout=60)
        to_png(actual, os.path.join(self.differences, f"checkpoint-{index}.png"))
        return ["  " + line for line in result.stdout.splitlines()]


class Pictures:
    """Pictures of the screen at rest, kept in FOLDER as NAME.png."""

    def __init__(self, folder, work):
        self.folder, self.work = folder, work

    def at_rest(self, limit=10):
        """Waits until three screenshots 100 ms apart agree (a slide has ended, a box has drawn
        itself), up to LIMIT seconds, and returns the last one."""
        last = os.path.join(self.work, "screen.xwd")
        before = os.path.join(self.work, "before.xwd")
        take(last)
        same, deadline = 0, time.monotonic() + limit
        while same < 2 and time.monotonic() < deadline:
            time.sleep(0.1)
            os.replace(last, before)
            take(last)
            same = same + 1 if filecmp.cmp(before, last, shallow=False) else 0
        return last

    def keep(self, name):
        if not to_png(self.at_rest(), os.path.join(self.folder, f"{name}.png")):
            raise StepFailed(f"the picture {name}.png could not be written")
