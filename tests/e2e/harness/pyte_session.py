"""The program on a pseudo-terminal of 80 x 25 whose output pyte reads, as
the Linux console would show it (pyte's reading of SGR is the console's).
The harness holds the pseudo-terminal's master itself: keys are bytes
written to it, the program's end is its child's, and the screen is pyte's
cells. ScreenSession puts GNU screen between the pseudo-terminal and the
program.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

from .cases import Failure
from .environment import DEADLINE, POLL, faketime_offset
from .screen_model import Cell, Screen
from .session import Session

KEY_BYTES = {"Escape": b"\x1b", "Space": b" ", "Enter": b"\r", "Tab": b"\t"}

PYTE_COLOURS = ("black", "red", "green", "brown", "blue", "magenta", "cyan", "white")


class PyteSession(Session):
    """One run of the program with its bytes read by pyte."""

    emulator = "pyte"

    def __init__(self, binary, start, env=None):
        import pyte  # Debian's python3-pyte, for /usr/bin/python3
        super().__init__(binary, start, env)
        self.child = None
        self.master = None
        self.status = None
        self.terminal = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.terminal)

    def command(self, env):
        """The program and the environment to start on the pseudo-terminal,
        given the program's environment `env`."""
        return [self.binary], dict(env, TERM="linux")

    def launch(self):
        self.offset = faketime_offset(self.start)
        argv, child_env = self.command(dict(self.program_env, FAKETIME=self.offset))
        self.child, self.master = pty.fork()
        if self.child == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.execve(argv[0], argv, child_env)
            finally:
                os._exit(127)
        self._pid = self.child
        return self

    # --- output and status ----------------------------------------------

    def pump(self):
        """Feeds pyte what has arrived; notes the child's end."""
        while self.master is not None:
            ready, _, _ = select.select([self.master], [], [], 0)
            if not ready:
                break
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            if not data:
                os.close(self.master)
                self.master = None
                break
            self.stream.feed(data)
        if self.child is not None and self.status is None:
            done, status = os.waitpid(self.child, os.WNOHANG)
            if done:
                self.status = self.ended(os.waitstatus_to_exitcode(status))

    def ended(self, status):
        """The program's exit status, given the child's `status`."""
        return status

    def running(self):
        self.pump()
        return self.status is None

    def exit_status(self, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while self.running():
            if time.monotonic() > end:
                raise Failure("the program did not end within %.0f s; screen:\n%s"
                              % (deadline, self.screen().dump()))
            time.sleep(POLL)
        return self.status

    def read(self, name):
        return str(self.status) if name == "status" else ""

    # --- keys -----------------------------------------------------------

    def raw(self, data):
        if data:
            os.write(self.master, data)

    def keys(self, *keys):
        self.raw(b"".join(KEY_BYTES.get(k, k.encode()) for k in keys))

    # --- the screen -----------------------------------------------------

    def screen(self):
        self.pump()
        rows = []
        for y in range(25):
            line = self.terminal.buffer[y]
            cells = []
            for x in range(80):
                c = line[x]
                fg = PYTE_COLOURS.index(c.fg) + (8 if c.bold else 0) \
                    if c.fg in PYTE_COLOURS else None
                bg = PYTE_COLOURS.index(c.bg) if c.bg in PYTE_COLOURS else None
                cells.append(Cell(c.data or " ", fg, c.bold, bg))
            rows.append(cells)
        screen = Screen([])
        screen.rows = rows
        return screen

    # --- the end --------------------------------------------------------

    def stop(self):
        """Ends the child at the session's close."""
        os.kill(self.child, signal.SIGKILL)

    def close(self, failed=False):
        if self.child is not None and self.running():
            self.stop()
            end = time.monotonic() + DEADLINE
            while self.running():
                if time.monotonic() > end:
                    os.kill(self.child, signal.SIGKILL)
                    os.waitpid(self.child, 0)
                    break
                time.sleep(POLL)
        if self.master is not None:
            os.close(self.master)
            self.master = None
        self._finish(failed)
