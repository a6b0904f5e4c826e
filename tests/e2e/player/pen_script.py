"""A scenario's pen script as the player reads it: the simulator's lines (down, move, up, right,
key, char, close, expose, invalidate, tick, end-session, wait, settle, answer, tap, tap-button,
and `at-box EVENT`, what the system does while the next box is up)
and the `# e2e:` comments that act during the play (screen-check, second-start, travel-check,
next-run). Other comments and blank lines are skipped; the lines keep the scenario's numbers, so
every message names the line it came from."""

import re

DIRECTIVE = re.compile(r"^#\s*e2e:\s*(screen-check|second-start|travel-check|next-run)\s*$")


class Line:
    def __init__(self, number, event, words):
        self.number = number
        self.event = event
        self.words = words

    def int_word(self, index):
        try:
            return int(self.words[index])
        except (IndexError, ValueError):
            return None


def read_runs(path):
    """The script's runs: one, or two and more split at each `# e2e: next-run`."""
    runs = [[]]
    with open(path, encoding="utf-8", errors="replace") as script:
        for number, text in enumerate(script, start=1):
            text = text.rstrip("\r\n")
            directive = DIRECTIVE.match(text)
            if directive:
                if directive.group(1) == "next-run":
                    runs.append([])
                else:
                    runs[-1].append(Line(number, directive.group(1), []))
                continue
            words = text.split("#", 1)[0].split()
            if words:
                runs[-1].append(Line(number, words[0], words[1:]))
    return runs
