"""The program in tmux: each TmuxSession owns a private tmux server (its own
socket and temporary directory) with one pane, 80 x 25 unless told. The
pane runs a small sh wrapper that records the terminal mode (stty -g)
before and after the program and the program's exit status, since tmux
does not reliably report a dead pane's status. The program's clock is
faked in its own environment inside the pane, so that neither tmux nor the
harness run on it. Besides the screen, a tmux session tells the pane's
modes, keeps the rows that scrolled away and can resize its window.
"""

import os
import shlex
import shutil
import signal
import subprocess

from .cases import Failure
from .environment import DEADLINE, faketime_offset, shell_words
from .screen_model import Screen
from .session import Session


def tmux_env():
    """The environment of the tmux commands: UTF-8, and no faked clock."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("FAKETIME") and k != "LD_PRELOAD"
           and not k.startswith("TMUX")}
    env["LANG"] = "C.UTF-8"
    env.pop("LC_ALL", None)
    env.pop("LC_CTYPE", None)
    return env


# Pane modes that the program changes while it runs and must give back.
PANE_FLAGS = ("cursor_flag", "wrap_flag", "alternate_on", "keypad_flag",
              "keypad_cursor_flag", "insert_flag", "origin_flag",
              "mouse_any_flag")

# Should the harness itself be killed (a CTest timeout), the watchdog takes
# the private server down, and with it the pane and the program, and removes
# the directory.
WRAPPER = r"""
( trap '' HUP
  while kill -0 {harness} 2>/dev/null; do sleep 1; done
  {tmux} -S {socket} kill-server; rm -rf {dir} ) </dev/null >/dev/null 2>&1 &
trap : INT TERM HUP
cd {dir}
stty -g > before.tmp && mv before.tmp before
while [ ! -e go ]; do sleep 0.02; done
sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec env -i "$@"' sh \
    TERM="$TERM" FAKETIME="$(cat go)" {env} {command}
st=$?
stty -g > after
printf '%s\n' __ende__
echo $st > status.tmp && mv status.tmp status
exec cat >/dev/null
"""

CONFIG = """
set -g status off
set -g remain-on-exit on
set -g remain-on-exit-format ""
set -g history-limit 200
"""


class TmuxSession(Session):
    """One run of the program in a private tmux pane of `width` x `height`,
    with the command-line arguments `args`."""

    emulator = "tmux"
    # tmux's capture leaves out the colours of blank cells.
    blank_colours = False

    def __init__(self, binary, start, width=80, height=25, env=None, args=()):
        super().__init__(binary, start, env)
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = tmux_env()
        with open(self.path("tmux.conf"), "w") as f:
            f.write(CONFIG)
        with open(self.path("run.sh"), "w") as f:
            f.write(WRAPPER.format(
                harness=os.getpid(), tmux=shlex.quote(shutil.which("tmux")),
                socket=shlex.quote(self.socket), dir=shlex.quote(self.dir),
                env=shell_words(self.program_env),
                command=" ".join(shlex.quote(word) for word in (self.binary, *args))))
        self.tmux("new-session", "-d", "-s", "t", "-x", str(width),
                  "-y", str(height), "sh " + shlex.quote(self.path("run.sh")))
        self.wait_for_file("before")
        self.flags_before = self.pane_flags()
        self.stty_before = self.read("before")

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-u", "-S", self.socket, "-f", self.path("tmux.conf"), *args],
            env=self.env, capture_output=True, text=True, timeout=DEADLINE)
        if result.returncode != 0:
            raise Failure("tmux %s: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def _shown(self):
        return "; screen:\n" + "\n".join(self.capture())

    # --- the program ----------------------------------------------------

    def launch(self):
        """Starts the program with its clock at `start`."""
        self.offset = faketime_offset(self.start)
        with open(self.path("go.tmp"), "w") as f:
            f.write(self.offset)
        os.rename(self.path("go.tmp"), self.path("go"))
        self.wait_for_file("pid")
        self._pid = int(self.read("pid"))
        return self

    def stty_after(self):
        self.wait_for_file("status")
        return self.read("after")

    def kill(self, signo):
        os.kill(self._pid, signo)

    # --- keys -----------------------------------------------------------

    def keys(self, *keys):
        """Types tmux key names in one write."""
        self.tmux("send-keys", "-t", "t", *keys)

    def raw(self, data):
        """Types the bytes of `data` unchanged, in one write."""
        if data:
            self.tmux("send-keys", "-t", "t", "-H",
                      *("%02x" % b for b in data))

    # --- the screen -----------------------------------------------------

    def capture(self, colours=False, history=0):
        """The pane's rows, each padded to the pane's width when plain."""
        args = ["capture-pane", "-p", "-N", "-t", "t"]
        if colours:
            args.append("-e")
        if history:
            args += ["-S", str(-history)]
        lines = self.tmux(*args).split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        return lines

    def screen(self):
        return Screen(self.capture(colours=True))

    def pane_flags(self):
        fmt = " ".join("#{%s}" % f for f in PANE_FLAGS)
        values = self.tmux("display-message", "-p", "-t", "t", fmt).split()
        return dict(zip(PANE_FLAGS, values))

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "t", "-x", str(width),
                  "-y", str(height))

    # --- the end --------------------------------------------------------

    def close(self, failed=False):
        if self._pid is not None and self.running() and self._is_program(self._pid):
            os.kill(self._pid, signal.SIGKILL)
        try:
            self.tmux("kill-server")
        except (Failure, subprocess.TimeoutExpired):
            pass
        self._finish(failed)
