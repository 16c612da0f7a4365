"""Runs the built taktuhr in a real terminal emulator for the end-to-end tests.

Four emulators: tmux, pyte (whose reading of SGR is the Linux console's)
fed the program's bytes from a pseudo-terminal, GNU screen without
background colour erase as the program's terminal, whose own output pyte
reads in turn, and xterm on a private Xvfb server, whose print of its
screen tells every cell's colours. EMULATORS names their sessions.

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
import fcntl
import math
import os
import pty
import re
import select
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import zoneinfo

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


def faketime_library(binary):
    """The libfaketime that CMake found: from the tests' environment, or
    from the CMake cache of the build tree that holds `binary`."""
    found = os.environ.get("TAKTUHR_FAKETIME")
    if found:
        return found
    directory = os.path.dirname(os.path.abspath(binary))
    while directory != os.path.dirname(directory):
        cache = os.path.join(directory, "CMakeCache.txt")
        if os.path.exists(cache):
            with open(cache) as f:
                for line in f:
                    if line.startswith("TAKTUHR_FAKETIME:"):
                        value = line.split("=", 1)[1].strip()
                        return "" if value.endswith("-NOTFOUND") else value
            return ""
        directory = os.path.dirname(directory)
    return ""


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
    libs.append(faketime_library(binary))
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


def program_environment(binary, log_dir, env):
    """The program's environment in every emulator: UTF-8, German time,
    libfaketime preloaded (with the monotonic clocks left true), sanitizer
    reports to `log_dir`, and the test's own variables `env` on top."""
    result = {
        "LANG": "C.UTF-8",
        "TZ": ZONE,
        "LD_PRELOAD": preload_for(binary),
        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
    }
    result.update(sanitizer_env(log_dir))
    result.update(env or {})
    return result


def shell_words(env):
    """`env` as NAME=value words for a shell command line."""
    return " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in env.items())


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


class _Owned:
    """What the sessions share: the files in the session's directory, the
    lone Esc, and the end: `close` stops the program and calls _finish,
    which removes the session's directory (kept when the test failed) and
    fails on any sanitizer report the program left there. A session is a
    context manager that closes on the way out."""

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

    def escape(self):
        """A lone Esc: the Escape key by itself, then silence."""
        self.keys("Escape")
        time.sleep(ESC_SILENCE)

    def _finish(self, failed):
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


class Session(_Owned):
    """One run of the program in a private tmux pane.

    `start` is the local time the program's clock reads at launch; `env`
    adds variables to the program's environment.
    """

    emulator = "tmux"
    # tmux's capture leaves out the colours of blank cells.
    blank_colours = False

    def __init__(self, binary, start, width=80, height=25, env=None):
        self.binary = os.path.abspath(binary)
        self.start = start
        self.offset = None
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = tmux_env()
        self._pid = None
        program_env = program_environment(self.binary, self.dir, env)
        env_words = shell_words(program_env)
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

    def clock(self):
        """The program's clock now, as a local time."""
        return datetime.datetime.fromtimestamp(time.time() + int(self.offset),
                                               zoneinfo.ZoneInfo(ZONE))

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
        self._finish(failed)

    def _is_program(self, pid):
        try:
            return os.readlink("/proc/%d/exe" % pid) == os.path.realpath(self.binary)
        except OSError:
            return False


# --- pyte, directly and behind GNU screen ---------------------------------

# GNU screen as the program's terminal: no background colour erase (its
# default, said here all the same), no status line, no messages of its own.
# Should the harness die, the hangup of its pseudo-terminal ends the session
# and the program, rather than leaving them detached.
SCREENRC = """
autodetach off
startup_message off
deflogin off
defbce off
term screen
hardstatus ignore
vbell off
msgwait 0
defutf8 on
"""

# The program inside screen, recording its exit status.
SCREEN_WRAPPER = r"""
exec 2>/dev/null
env -i TERM="$TERM" {env} {command}
echo $? > {dir}/status.tmp && mv {dir}/status.tmp {dir}/status
"""

KEY_BYTES = {"Escape": b"\x1b", "Space": b" ", "Enter": b"\r", "Tab": b"\t"}

PYTE_COLOURS = ("black", "red", "green", "brown", "blue", "magenta", "cyan", "white")


class PyteSession(_Owned):
    """One run of the program on a pseudo-terminal of 80 x 25 whose output
    pyte reads: the program's own bytes, or with `through_screen` those of
    GNU screen running the program. The interface is that of Session."""

    blank_colours = True

    def __init__(self, binary, start, env=None, through_screen=False):
        import pyte  # Debian's python3-pyte, for /usr/bin/python3
        self.binary = os.path.abspath(binary)
        self.start = start
        self.through_screen = through_screen
        self.emulator = "screen" if through_screen else "pyte"
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        os.chmod(self.dir, 0o700)  # screen insists on a private socket directory
        self.program_env = program_environment(self.binary, self.dir, env)
        self.offset = None
        self.child = None
        self.master = None
        self.status = None
        self.terminal = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.terminal)

    def launch(self):
        self.offset = faketime_offset(self.start)
        env = dict(self.program_env, FAKETIME=self.offset)
        if self.through_screen:
            with open(os.path.join(self.dir, "screenrc"), "w") as f:
                f.write(SCREENRC)
            with open(os.path.join(self.dir, "run.sh"), "w") as f:
                f.write(SCREEN_WRAPPER.format(
                    env=shell_words(env),
                    command=shlex.quote(self.binary), dir=shlex.quote(self.dir)))
            argv = [shutil.which("screen"), "-c", os.path.join(self.dir, "screenrc"),
                    "-S", "taktuhr", "sh", os.path.join(self.dir, "run.sh")]
            # The outer terminal is the Linux console, as pyte reads it.
            child_env = {"TERM": "linux", "SCREENDIR": self.dir, "HOME": self.dir,
                         "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "SHELL": "/bin/sh"}
        else:
            argv = [self.binary]
            child_env = dict(env, TERM="linux")
        self.child, self.master = pty.fork()
        if self.child == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.execve(argv[0], argv, child_env)
            finally:
                os._exit(127)
        return self

    @property
    def pid(self):
        return self.child

    clock = Session.clock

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
                self.status = os.waitstatus_to_exitcode(status)
                if self.through_screen:
                    self.status = self._wrapper_status()

    def _wrapper_status(self):
        path = os.path.join(self.dir, "status")
        return int(open(path).read()) if os.path.exists(path) else "screen %s" % self.status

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

    wait_for = Session.wait_for
    wait_for_text = Session.wait_for_text

    # --- the end --------------------------------------------------------

    def close(self, failed=False):
        if self.child is not None and self.running():
            if self.through_screen:
                subprocess.run([shutil.which("screen"), "-S", "taktuhr", "-X", "quit"],
                               env={"SCREENDIR": self.dir, "HOME": self.dir},
                               capture_output=True, timeout=DEADLINE)
            else:
                os.kill(self.child, signal.SIGKILL)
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


# --- xterm, in a virtual X server -----------------------------------------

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


class XtermSession(_Owned):
    """One run of the program in an xterm of 80 x 25 on a private Xvfb
    server. Keys reach xterm as X events (xdotool); the screen is xterm's own
    print of it with every cell's attributes and colours (media copy,
    printAttributes 2), asked for on the program's pseudo-terminal. The
    interface is that of Session."""

    emulator = "xterm"
    blank_colours = True

    def __init__(self, binary, start, env=None):
        for tool in ("Xvfb", "xterm", "xdotool"):
            if shutil.which(tool) is None:
                raise Failure("missing tool: %s (tools/packages.txt)" % tool)
        self.binary = os.path.abspath(binary)
        self.start = start
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        self.program_env = program_environment(self.binary, self.dir, env)
        self.offset = None
        self.server = None
        self.xterm = None
        self.display = None
        self.window = None
        self._pid = None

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

    pid = Session.pid
    clock = Session.clock
    running = Session.running
    exit_status = Session.exit_status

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

    wait_for = Session.wait_for
    wait_for_text = Session.wait_for_text
    _is_program = Session._is_program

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


def session(emulator, binary, start, env=None):
    """A session of the program in `emulator`, one of EMULATORS."""
    if emulator == "tmux":
        return Session(binary, start, env=env)
    if emulator == "xterm":
        return XtermSession(binary, start, env=env)
    return PyteSession(binary, start, env=env, through_screen=emulator == "screen")


EMULATORS = ("tmux", "pyte", "screen", "xterm")


# --- screens with colours ------------------------------------------------

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|.)")


class Cell:
    __slots__ = ("char", "fg", "bold", "bg")

    def __init__(self, char, fg, bold, bg=None):
        self.char, self.fg, self.bold, self.bg = char, fg, bold, bg


def _apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] or [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state["fg"], state["bold"], state["bg"] = None, False, None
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
        elif 40 <= code <= 47:
            state["bg"] = code - 40
        elif 100 <= code <= 107:
            state["bg"] = code - 100 + 8
        elif code == 49:
            state["bg"] = None
        elif code in (38, 48) and i + 1 < len(codes):
            key = "fg" if code == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                state[key] = codes[i + 2]
                i += 2
            elif codes[i + 1] == 2:
                state[key] = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


class Screen:
    """A capture of the pane with the colours of every cell.

    Colours are terminal colour numbers: 0 to 15 for the sixteen ANSI
    colours (SGR 30-37 and 90-97, or 38;5;n), None for the default.
    """

    def __init__(self, lines, width=80):
        self.rows = []
        state = {"fg": None, "bold": False, "bg": None}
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
                cells.append(Cell(line[pos], state["fg"], state["bold"], state["bg"]))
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

    def colour_row(self, number, blanks=True):
        """Row `number` as the PC colour of each cell, written as in the
        fixtures ("." for 7, else the hex digit; "?" for the terminal's
        default colour); with `blanks` false, a blank shows as " "."""
        out = ""
        for cell in self.rows[number - 1]:
            if not blanks and cell.char == " ":
                out += " "
            elif isinstance(cell.fg, int) and 0 <= cell.fg < 16:
                pc = PC_OF_ANSI[cell.fg & 7] + (cell.fg & 8)
                out += "." if pc == 7 else "%X" % pc
            else:
                out += "?"
        return out

    def dump(self):
        return "\n".join("%2d|%s|" % (n, self.row(n))
                         for n in range(1, len(self.rows) + 1))


# The PC colour of each ANSI colour (blue is ANSI 4 but PC 1).
PC_OF_ANSI = (0, 4, 2, 6, 1, 5, 3, 7)


# --- expected screens ----------------------------------------------------

class Fixture:
    """An expected whole screen: 25 rows of 80 glyphs and 25 rows of 80
    colour characters, as screens/testdata/ keeps them."""

    def __init__(self, text, colours):
        self.text, self.colours = list(text), list(colours)

    def replaced(self, row, column, new):
        """A copy with the glyphs from (column, row) on replaced by `new`."""
        text = list(self.text)
        line = text[row - 1]
        text[row - 1] = line[:column - 1] + new + line[column - 1 + len(new):]
        return Fixture(text, self.colours)

    def recoloured(self, row, column, new):
        colours = list(self.colours)
        line = colours[row - 1]
        colours[row - 1] = line[:column - 1] + new + line[column - 1 + len(new):]
        return Fixture(self.text, colours)


def fixture(name):
    """The whole-screen fixture `name` of screens/testdata/, found through
    TAKTUHR_FIXTURES, which CMake sets."""
    directory = os.environ.get("TAKTUHR_FIXTURES") or os.path.join(
        os.path.dirname(os.path.dirname(HERE)), "screens", "testdata")
    text, colours = [], []
    with open(os.path.join(directory, name + ".txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            line = line.rstrip("\n")
            text.append(line[:80])
            colours.append(line[83:163])
    return Fixture(text, colours)


def screen_differences(screen, want, blank_colours=True):
    """Where `screen` differs from the Fixture `want`, row by row, glyphs,
    colours and the black background; empty when it shows exactly that."""
    report = []
    for n in range(1, 26):
        got_text, want_text = screen.row(n), want.text[n - 1]
        if got_text != want_text:
            report.append("row %d\n  got:  |%s|\n  want: |%s|" % (n, got_text, want_text))
            continue
        got = screen.colour_row(n, blank_colours)
        expected = "".join(c if blank_colours or t != " " else " "
                           for c, t in zip(want.colours[n - 1], want_text))
        if got != expected:
            report.append("row %d colours\n  got:  |%s|\n  want: |%s|" % (n, got, expected))
        if blank_colours:
            holes = [c for c, cell in enumerate(screen.rows[n - 1], 1) if cell.bg != 0]
            if holes:
                report.append("row %d: no black background in columns %s"
                              % (n, ",".join(map(str, holes))))
    return "\n".join(report)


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
    """Runs the case named by argv[1] against the binary argv[2], or with
    `--list` prints the names of `cases`, one a line: CMake registers a test
    for each.

    Quiet on success; on failure prints what did not hold and exits 1.
    """
    if argv[1:] == ["--list"]:
        print("\n".join(cases))
        return 0
    if len(argv) != 3 or argv[1] not in cases:
        print("usage: %s {%s} <taktuhr>\n       %s --list"
              % (argv[0], "|".join(cases), argv[0]), file=sys.stderr)
        return 2
    for tool in ("tmux", "ldd", "stty"):
        if shutil.which(tool) is None:
            print("missing tool: " + tool, file=sys.stderr)
            return 1
    if not os.path.exists(faketime_library(argv[2])):
        print("missing libfaketime (Debian package libfaketime): %r"
              % faketime_library(argv[2]), file=sys.stderr)
        return 1
    try:
        cases[argv[1]](argv[2])
    except Failure as failure:
        print("FAILED %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    return 0
