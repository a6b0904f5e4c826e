"""The player's waits: each step polls for the state it needs with a deadline of its own, and a
step that runs out says what it waited for and what it last saw. The time every step took is
kept, so that a run can tell how close its slowest step came to its deadline; with a steps log,
each step is also written down there, for a script that takes many steps through many processes."""

import time


class StepFailed(Exception):
    """The play cannot go on: a step ran out of time, or the program did what no step allows."""


class ProgramEnded(StepFailed):
    """The program ended by itself while the script still had lines for it."""

    def __init__(self, number):
        super().__init__(f"the program ended before line {number} of the script")
        self.number = number


class NotYet(Exception):
    """Raised by a probe: the state is not there yet; the text says what is there instead."""


class Steps:
    def __init__(self, interval=0.05, log_path=None):
        self.interval = interval
        self.log_path = log_path  # appended "SECONDS<TAB>DEADLINE<TAB>WHAT" a step
        self.slowest = None  # (share of the deadline, what, seconds taken, deadline)

    def record(self, what, taken, limit):
        share = taken / limit
        if self.log_path:
            with open(self.log_path, "a", encoding="utf-8") as log:
                log.write(f"{taken:.3f}\t{limit:g}\t{what}\n")
        if self.slowest is None or share > self.slowest[0]:
            self.slowest = (share, what, taken, limit)

    def wait(self, what, limit, probe, interval=None):
        """Polls probe() until it returns something true, and returns that. probe may raise
        NotYet with what it saw instead; past `limit` seconds the step fails with it."""
        started = time.monotonic()
        seen = None
        while True:
            try:
                result = probe()
            except NotYet as not_yet:
                result, seen = None, str(not_yet)
            taken = time.monotonic() - started
            if result:
                self.record(what, taken, limit)
                return result
            if taken >= limit:
                raise StepFailed(f"waited for {what}: gave up after {limit:g} s"
                                 + (f" ({seen})" if seen else ""))
            time.sleep(self.interval if interval is None else interval)

    def slowest_line(self):
        if self.slowest is None:
            return "slowest step: none waited"
        share, what, taken, limit = self.slowest
        return (f"slowest step: {what}: {taken:.2f} s of its {limit:g} s"
                f" ({100 * share:.1f} %, margin {limit - taken:.2f} s)")
