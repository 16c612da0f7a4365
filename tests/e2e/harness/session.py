"""What every session of the program shares, whatever the emulator: its own
temporary directory, where the program's pid, exit status and sanitizer
reports land as files; the program's clock; waiting for a screen; the lone
Esc; and the end, as a context manager that closes on the way out.

An emulator's session sets `emulator` and `blank_colours` (whether its
screens tell the colours of blank cells) and provides launch, keys, raw,
screen and close; one that learns the program's status other than from the
status file overrides running, exit_status and read.
"""

import datetime
import os
import shutil
import sys
import tempfile
import time
import zoneinfo

from .cases import Failure
from .environment import DEADLINE, POLL, ZONE, program_environment, sanitizer_reports

# The program takes an Escape as the Esc key after this much silence.
ESC_SILENCE = 0.15


class Session:
    """One run of the program, started by `launch` with its clock at
    `start`; `env` adds variables to the program's environment."""

    emulator = None
    blank_colours = True

    def __init__(self, binary, start, env=None):
        self.binary = os.path.abspath(binary)
        self.start = start
        self.offset = None
        self._pid = None
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        self.program_env = program_environment(self.binary, self.dir, env)

    # --- the session's files --------------------------------------------

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read().strip()

    def wait_for_file(self, name, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while not os.path.exists(self.path(name)):
            if time.monotonic() > end:
                raise Failure("no %s from %s after %.0f s%s"
                              % (name, self.emulator, deadline, self._shown()))
            time.sleep(POLL)

    def _shown(self):
        """What the terminal shows, for a failure's message."""
        return ""

    # --- the program ----------------------------------------------------

    @property
    def pid(self):
        return self._pid

    def running(self):
        return not os.path.exists(self.path("status"))

    def exit_status(self, deadline=DEADLINE):
        self.wait_for_file("status", deadline)
        return int(self.read("status"))

    def clock(self):
        """The program's clock now, as a local time."""
        return datetime.datetime.fromtimestamp(time.time() + int(self.offset),
                                               zoneinfo.ZoneInfo(ZONE))

    def _is_program(self, pid):
        try:
            return os.readlink("/proc/%d/exe" % pid) == os.path.realpath(self.binary)
        except OSError:
            return False

    # --- keys and screens -----------------------------------------------

    def escape(self):
        """A lone Esc: the Escape key by itself, then silence."""
        self.keys("Escape")
        time.sleep(ESC_SILENCE)

    def wait_for(self, predicate, what, deadline=DEADLINE, alive=True):
        """Polls the screen until `predicate(screen)` holds; returns it.

        With `alive`, the program ending first is a failure at once.
        """
        end = time.monotonic() + deadline
        while True:
            ended = alive and not self.running()
            screen = self.screen()
            if predicate(screen):
                return screen
            if ended:
                raise Failure("the program ended (status %s) while waiting "
                              "for %s; screen:\n%s"
                              % (self.read("status"), what, screen.dump()))
            if time.monotonic() > end:
                raise Failure("no %s after %.0f s; screen:\n%s"
                              % (what, deadline, screen.dump()))
            time.sleep(POLL)

    def wait_for_text(self, text, what=None, deadline=DEADLINE, alive=True):
        return self.wait_for(lambda s: text in s.text(), what or repr(text),
                             deadline, alive)

    # --- the end --------------------------------------------------------

    def _finish(self, failed):
        """After close: removes the session's directory (kept when the test
        failed) and fails on any sanitizer report the program left there."""
        reports = sanitizer_reports(self.dir)
        if failed:
            print("kept for inspection: " + self.dir, file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        if reports:
            raise Failure("sanitizer report:\n" + "\n".join(reports))

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        self.close(failed=kind is not None)
        return False


def stable_screen(session, previous):
    """The screen once two captures in a row agree, so that no update is
    caught half drawn; None if it is the same as `previous`."""
    first = session.screen()
    while True:
        time.sleep(POLL)
        second = session.screen()
        if second.text() == first.text():
            break
        first = second
    if previous is not None and second.text() == previous.text():
        return None
    return second
