"""The program in an xterm of 80 x 25 on a private Xvfb server. Keys reach
xterm as X events (xdotool); the screen is xterm's own print of it with
every cell's attributes and colours (media copy, printAttributes 2), asked
for on the program's pseudo-terminal.
"""

import os
import select
import shlex
import shutil
import signal
import subprocess
import time

from .cases import Failure
from .environment import DEADLINE, faketime_offset, shell_words
from .screen_model import Screen
from .session import Session

# The program inside xterm, recording the pseudo-terminal that xterm reads
# (the harness asks xterm for a print of its screen through it), the window
# that the keys go to, and the program's pid and exit status.
XTERM_WRAPPER = r"""
trap : INT TERM HUP
cd {dir}
echo "$WINDOWID" > window.tmp && mv window.tmp window
tty > tty.tmp && mv tty.tmp tty
sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec env -i "$@"' sh \
    TERM="$TERM" {env} {command} 2>/dev/null
echo $? > status.tmp && mv status.tmp status
"""

# xterm's names of the keys that the tests type by name.
XDOTOOL_KEYS = {"Escape": "Escape", "Space": "space", "Enter": "Return", "Tab": "Tab"}


class XtermSession(Session):
    """One run of the program in xterm on Xvfb."""

    emulator = "xterm"

    def __init__(self, binary, start, env=None):
        for tool in ("Xvfb", "xterm", "xdotool"):
            if shutil.which(tool) is None:
                raise Failure("missing tool: %s (tools/packages.txt)" % tool)
        super().__init__(binary, start, env)
        self.server = None
        self.xterm = None
        self.display = None
        self.window = None

    def _start_server(self):
        """Xvfb on a display number it picks itself and reports."""
        reader, writer = os.pipe()
        self.server = subprocess.Popen(
            [shutil.which("Xvfb"), "-displayfd", str(writer), "-nolisten", "tcp",
             "-screen", "0", "800x600x24"],
            pass_fds=(writer,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        number = b""
        end = time.monotonic() + DEADLINE
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reader], [], [], max(0, end - time.monotonic()))
            chunk = os.read(reader, 16) if ready else b""
            if not chunk:
                raise Failure("Xvfb did not report its display")
            number += chunk
        os.close(reader)
        self.display = ":" + number.decode().strip()

    def x_env(self):
        return {"DISPLAY": self.display, "HOME": self.dir, "LANG": "C.UTF-8",
                "PATH": "/usr/bin:/bin", "SHELL": "/bin/sh"}

    def launch(self):
        self._start_server()
        self.offset = faketime_offset(self.start)
        env = dict(self.program_env, FAKETIME=self.offset)
        with open(self.path("run.sh"), "w") as f:
            f.write(XTERM_WRAPPER.format(
                env=shell_words(env),
                command=shlex.quote(self.binary), dir=shlex.quote(self.dir)))
        resources = {
            "printerCommand": "cat > %s/print.tmp && mv %s/print.tmp %s/print"
                              % ((shlex.quote(self.dir),) * 3),
            "printAttributes": "2",
            "printerAutoClose": "true",
            "allowSendEvents": "true",
        }
        # -ut: no login record in utmp, which xterm would write when run as root.
        argv = [shutil.which("xterm"), "-geometry", "80x25", "-u8", "-ut", "-tn", "xterm"]
        for name, value in resources.items():
            argv += ["-xrm", "XTerm*%s: %s" % (name, value)]
        argv += ["-e", "sh", self.path("run.sh")]
        self.xterm = subprocess.Popen(argv, env=self.x_env(), stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for_file("pid")
        self._pid = int(self.read("pid"))
        self.window = self.read("window")
        return self

    # --- keys -----------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run([shutil.which("xdotool"), *args], env=self.x_env(),
                       capture_output=True, timeout=DEADLINE, check=True)

    def keys(self, *keys):
        for key in keys:
            if key in XDOTOOL_KEYS:
                self.xdotool("key", "--window", self.window, XDOTOOL_KEYS[key])
            else:
                self.xdotool("type", "--window", self.window, key)

    def raw(self, data):
        raise Failure("xterm takes keys, not bytes")

    # --- the screen -----------------------------------------------------

    def screen(self):
        """xterm's print of its screen: a row a line, every cell after the
        SGR of its attributes; xterm writes a bright colour as bold with
        the dark colour's number."""
        if os.path.exists(self.path("print")):
            os.unlink(self.path("print"))
        tty = os.open(self.read("tty"), os.O_WRONLY | os.O_NOCTTY)
        try:
            os.write(tty, b"\x1b[i")
        finally:
            os.close(tty)
        self.wait_for_file("print")
        with open(self.path("print"), encoding="utf-8") as f:
            lines = [line.rstrip("\r").replace("\x1b#5", "") for line in f.read().split("\n")]
        screen = Screen(lines[:25])
        for row in screen.rows:
            for cell in row:
                if cell.bold and isinstance(cell.fg, int) and cell.fg < 8:
                    cell.fg += 8
        return screen

    # --- the end --------------------------------------------------------

    def close(self, failed=False):
        if self._pid is not None and self.running() and self._is_program(self._pid):
            os.kill(self._pid, signal.SIGKILL)
        for process in (self.xterm, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=DEADLINE)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._finish(failed)
