"""Runs the built taktuhr in a real terminal emulator for the end-to-end tests.

Each Session owns a private tmux server (its own socket and temporary
directory) with one 80 x 25 pane. The pane runs a small sh wrapper that
records the terminal mode (stty -g) before and after the program and the
program's exit status, since tmux does not reliably report a dead pane's
status. The program itself runs at a chosen local time in Europe/Berlin
through libfaketime, set in its own environment inside the pane, so that
neither tmux nor this harness run on the faked clock.

Everything waits by polling with a generous deadline; nothing sleeps for a
fixed time to let the program catch up.
"""

import datetime
import math
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zoneinfo

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
ZONE = "Europe/Berlin"
# Deadlines are generous so that a loaded machine or a sanitizer build does
# not fail a test; they only keep a broken program from hanging the run.
DEADLINE = float(os.environ.get("TAKTUHR_E2E_DEADLINE", "30"))
POLL = 0.05
# The program takes an Escape as the Esc key after this much silence.
ESC_SILENCE = 0.15

HERE = os.path.dirname(os.path.abspath(__file__))


class Failure(Exception):
    """A check of an end-to-end test did not hold."""


def local_time(year, month, day, hour, minute, second=0):
    return datetime.datetime(year, month, day, hour, minute, second,
                             tzinfo=zoneinfo.ZoneInfo(ZONE))


def faketime_offset(start):
    """The FAKETIME value that makes the clock read `start` from now on.

    Rounded up, so that the program never sees a moment before `start`.
    """
    seconds = math.ceil(start.timestamp() - time.time())
    return "%+d" % seconds


def preload_for(binary):
    """LD_PRELOAD for libfaketime in front of `binary`.

    A binary built with AddressSanitizer insists that its runtime comes
    first among the loaded libraries, so it is preloaded ahead of
    libfaketime (ASan's verify_asan_link_order=0 instead makes libfaketime
    abort in its start-up).
    """
    libs = []
    ldd = subprocess.run(["ldd", binary], capture_output=True, text=True,
                         timeout=DEADLINE)
    for line in ldd.stdout.splitlines():
        match = re.match(r"\s*(libasan\.so\S*)\s+=>\s+(\S+)", line)
        if match:
            libs.append(match.group(2))
    libs.append(FAKETIME_LIB)
    return ":".join(libs)


def sanitizer_env(log_dir):
    """Sanitizer options of the caller, with reports sent to files in
    `log_dir` so that they neither disturb the screen nor go unnoticed."""
    env = {}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        options = os.environ.get(name, "")
        prefix = os.path.join(log_dir, name.split("_")[0].lower())
        env[name] = ":".join(o for o in (options, "log_path=" + prefix) if o)
    return env


def sanitizer_reports(log_dir):
    reports = []
    for name in sorted(os.listdir(log_dir)):
        if re.match(r"(asan|ubsan|lsan)\.\d+", name):
            with open(os.path.join(log_dir, name), errors="replace") as f:
                reports.append(f.read())
    return reports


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


class Session:
    """One run of the program in a private tmux pane.

    `start` is the local time the program's clock reads at launch; `env`
    adds variables to the program's environment.
    """

    def __init__(self, binary, start, width=80, height=25, env=None):
        self.binary = os.path.abspath(binary)
        self.start = start
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = tmux_env()
        self._pid = None
        program_env = {
            "LANG": "C.UTF-8",
            "TZ": ZONE,
            "LD_PRELOAD": preload_for(self.binary),
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
        }
        program_env.update(sanitizer_env(self.dir))
        program_env.update(env or {})
        env_words = " ".join("%s=%s" % (k, shlex.quote(v))
                             for k, v in program_env.items())
        with open(os.path.join(self.dir, "tmux.conf"), "w") as f:
            f.write(CONFIG)
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write(WRAPPER.format(
                harness=os.getpid(), tmux=shlex.quote(shutil.which("tmux")),
                socket=shlex.quote(self.socket), dir=shlex.quote(self.dir),
                env=env_words, command=shlex.quote(self.binary)))
        self.tmux("new-session", "-d", "-s", "t", "-x", str(width),
                  "-y", str(height), "sh " + shlex.quote(
                      os.path.join(self.dir, "run.sh")))
        self.wait_for_file("before")
        self.flags_before = self.pane_flags()
        self.stty_before = self.read("before")

    # --- plumbing -------------------------------------------------------

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-u", "-S", self.socket, "-f",
             os.path.join(self.dir, "tmux.conf"), *args],
            env=self.env, capture_output=True, text=True, timeout=DEADLINE)
        if result.returncode != 0:
            raise Failure("tmux %s: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read().strip()

    def wait_for_file(self, name, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while not os.path.exists(self.path(name)):
            if time.monotonic() > end:
                raise Failure("no %s after %.0f s; screen:\n%s"
                              % (name, deadline, "\n".join(self.capture())))
            time.sleep(POLL)

    # --- the program ----------------------------------------------------

    def launch(self):
        """Starts the program with its clock at `start`."""
        with open(self.path("go.tmp"), "w") as f:
            f.write(faketime_offset(self.start))
        os.rename(self.path("go.tmp"), self.path("go"))
        self.wait_for_file("pid")
        self._pid = int(self.read("pid"))
        return self

    @property
    def pid(self):
        return self._pid

    def running(self):
        return not os.path.exists(self.path("status"))

    def exit_status(self, deadline=DEADLINE):
        self.wait_for_file("status", deadline)
        return int(self.read("status"))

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

    def escape(self):
        """A lone Esc: the Escape byte by itself, then silence."""
        self.tmux("send-keys", "-t", "t", "Escape")
        time.sleep(ESC_SILENCE)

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
        reports = sanitizer_reports(self.dir)
        if failed:
            print("kept for inspection: " + self.dir, file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        if reports:
            raise Failure("sanitizer report:\n" + "\n".join(reports))

    def _is_program(self, pid):
        try:
            return os.readlink("/proc/%d/exe" % pid) == os.path.realpath(self.binary)
        except OSError:
            return False

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        self.close(failed=kind is not None)
        return False


# --- screens with colours ------------------------------------------------

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|.)")


class Cell:
    __slots__ = ("char", "fg", "bold")

    def __init__(self, char, fg, bold):
        self.char, self.fg, self.bold = char, fg, bold


def _apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] or [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state["fg"], state["bold"] = None, False
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif 30 <= code <= 37:
            state["fg"] = code - 30
        elif 90 <= code <= 97:
            state["fg"] = code - 90 + 8
        elif code == 39:
            state["fg"] = None
        elif code in (38, 48) and i + 1 < len(codes):
            if codes[i + 1] == 5 and i + 2 < len(codes):
                if code == 38:
                    state["fg"] = codes[i + 2]
                i += 2
            elif codes[i + 1] == 2:
                if code == 38:
                    state["fg"] = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


class Screen:
    """A capture of the pane with the foreground colour of every cell.

    Colours are terminal colour numbers: 0 to 15 for the sixteen ANSI
    colours (SGR 30-37 and 90-97, or 38;5;n), None for the default.
    """

    def __init__(self, lines, width=80):
        self.rows = []
        state = {"fg": None, "bold": False}
        for line in lines:
            cells = []
            pos = 0
            while pos < len(line):
                match = SGR.match(line, pos)
                if match:
                    _apply_sgr(match.group(1), state)
                    pos = match.end()
                    continue
                match = OTHER_ESCAPE.match(line, pos)
                if match:
                    pos = match.end()
                    continue
                cells.append(Cell(line[pos], state["fg"], state["bold"]))
                pos += 1
            while len(cells) < width:
                cells.append(Cell(" ", None, False))
            self.rows.append(cells)

    def row(self, number):
        """Row `number` (1-based) as text."""
        return "".join(c.char for c in self.rows[number - 1])

    def text(self):
        return "\n".join(self.row(n) for n in range(1, len(self.rows) + 1))

    def lines(self):
        return [self.row(n).rstrip() for n in range(1, len(self.rows) + 1)]

    def cell(self, column, row):
        return self.rows[row - 1][column - 1]

    def piece(self, column, row, length):
        return self.row(row)[column - 1:column - 1 + length]

    def dump(self):
        return "\n".join("%2d|%s|" % (n, self.row(n))
                         for n in range(1, len(self.rows) + 1))


# --- expected screens ----------------------------------------------------

def fixture(name):
    """An expected screen from screens/, without its opening comment."""
    with open(os.path.join(HERE, "screens", name + ".txt")) as f:
        return [l.rstrip("\n") for l in f if not l.startswith("#")]


def differences(actual_lines, expected_lines):
    """Row-by-row report of where a screen differs from the expected one."""
    report = []
    for n in range(max(len(actual_lines), len(expected_lines))):
        got = actual_lines[n].rstrip() if n < len(actual_lines) else "<none>"
        want = expected_lines[n].rstrip() if n < len(expected_lines) else "<none>"
        if got != want:
            report.append("row %d\n  got:  |%s|\n  want: |%s|" % (n + 1, got, want))
    return "\n".join(report)


def check(condition, message):
    if not condition:
        raise Failure(message)


def run_cases(cases, argv):
    """Runs the case named by argv[1] against the binary argv[2].

    Quiet on success; on failure prints what did not hold and exits 1.
    """
    if len(argv) != 3 or argv[1] not in cases:
        print("usage: %s {%s} <taktuhr>" % (argv[0], "|".join(cases)),
              file=sys.stderr)
        return 2
    for tool in ("tmux", "ldd", "stty"):
        if shutil.which(tool) is None:
            print("missing tool: " + tool, file=sys.stderr)
            return 1
    if not os.path.exists(FAKETIME_LIB):
        print("missing libfaketime: " + FAKETIME_LIB, file=sys.stderr)
        return 1
    try:
        cases[argv[1]](argv[2])
    except Failure as failure:
        print("FAILED %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    return 0
