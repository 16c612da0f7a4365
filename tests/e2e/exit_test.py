"""End-to-end tests of the ways the built taktuhr ends or refuses to start:
signals, a terminal that is not one, a window that is too small, and the
keyboard protocol of a terminal that has one.

Usage: exit_test.py <case> <path of taktuhr>; the cases are in CASES
(`exit_test.py --list` names them, one a line).
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

import harness
from expected import START, check_exit_leaves_overview, overview_on_screen
from harness import check


def interrupt_key(session):
    session.keys("C-c")


def send(signo):
    return lambda session: session.kill(signo)


def in_overview(session):
    overview_on_screen(session, "overview_workday_1_3")


def in_stopwatch(session):
    in_overview(session)
    session.keys("S")
    session.wait_for_text("Sekunden)", "the running stopwatch")


def in_banner(session):
    session.wait_for_text("╚" + "═" * 33 + "╝", "the title banner")


# name: (where the program stands, how it is ended, exit status,
#        the overview that must stay on the terminal or None)
SIGNAL_CASES = {
    "sigint": (in_overview, interrupt_key, 130, "overview_workday_1_3"),
    "sigint_stopwatch": (in_stopwatch, interrupt_key, 130, None),
    "sigterm": (in_overview, send(signal.SIGTERM), 143, "overview_workday_1_3"),
    "sigterm_banner": (in_banner, send(signal.SIGTERM), 143, None),
    "sighup": (in_overview, send(signal.SIGHUP), 129, "overview_workday_1_3"),
    # Signals whose default action ends the process, the real-time ones
    # included, end it by themselves with the terminal given back; faults
    # too, which are restored inside their handler.
    "sigpipe": (in_overview, send(signal.SIGPIPE), 128 + signal.SIGPIPE,
                "overview_workday_1_3"),
    "sigrtmin": (in_overview, send(signal.SIGRTMIN), 128 + signal.SIGRTMIN,
                 "overview_workday_1_3"),
    "sigrtmax_stopwatch": (in_stopwatch, send(signal.SIGRTMAX),
                           128 + signal.SIGRTMAX, None),
    "sigtrap": (in_overview, send(signal.SIGTRAP), 128 + signal.SIGTRAP,
                "overview_workday_1_3"),
}


def signal_case(name):
    where, how, status, overview = SIGNAL_CASES[name]

    def run(binary):
        with harness.TmuxSession(binary, START) as session:
            session.launch()
            where(session)
            how(session)
            got = session.exit_status()
            check(got == status, "%s: exit status %s, not %s" % (name, got, status))
            if overview:
                check_exit_leaves_overview(session, overview)
            else:
                check(session.stty_after() == session.stty_before,
                      "terminal mode not restored")
                check(session.pane_flags() == session.flags_before,
                      "pane modes not restored: before %s, after %s"
                      % (session.flags_before, session.pane_flags()))
    return run


# --- refusals ------------------------------------------------------------

NO_INPUT = "taktuhr: Standardeingabe ist kein Terminal - bitte in einem Terminal starten.\n"
NO_OUTPUT = "taktuhr: Standardausgabe ist kein Terminal - bitte in einem Terminal starten.\n"
NO_TERM = "taktuhr: TERM ist nicht gesetzt - bitte in einem Terminal starten.\n"
DUMB = ("taktuhr: Das Terminal \"dumb\" kann keinen Bildschirm steuern - bitte in "
        "einem anderen Terminal starten.\n")

# (what, standard input, standard output, TERM, the line on standard error)
REFUSALS = (
    ("stdout a pipe", "pty", "pipe", "xterm-256color", NO_OUTPUT),
    ("stdout a file", "pty", "file", "xterm-256color", NO_OUTPUT),
    ("stdin not a terminal", "null", "pty", "xterm-256color", NO_INPUT),
    ("TERM unset", "pty", "pty", None, NO_TERM),
    ("TERM empty", "pty", "pty", "", NO_TERM),
    ("TERM dumb", "pty", "pty", "dumb", DUMB),
)


def case_refusals(binary):
    """Each refused start: status 1, one German line on standard error,
    nothing written elsewhere, the terminal's mode untouched."""
    for what, stdin_kind, stdout_kind, term, message in REFUSALS:
        master, slave = os.openpty()
        log_dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        try:
            mode_before = termios.tcgetattr(slave)
            out_path = os.path.join(log_dir, "out")
            stdin = slave if stdin_kind == "pty" else subprocess.DEVNULL
            if stdout_kind == "pty":
                stdout = slave
            elif stdout_kind == "pipe":
                stdout = subprocess.PIPE
            else:
                stdout = open(out_path, "w")
            env = {"LANG": "C.UTF-8", "TZ": harness.ZONE}
            if term is not None:
                env["TERM"] = term
            env.update(harness.sanitizer_env(log_dir))
            result = subprocess.run([binary], stdin=stdin, stdout=stdout,
                                    stderr=subprocess.PIPE, env=env,
                                    timeout=harness.DEADLINE)
            if stdout_kind == "file":
                stdout.close()
            check(result.returncode == 1, "%s: exit status %s, not 1"
                  % (what, result.returncode))
            check(result.stderr.decode() == message,
                  "%s: error output %r, not %r"
                  % (what, result.stderr.decode(), message))
            if stdout_kind == "pipe":
                check(result.stdout == b"", "%s: wrote %r" % (what, result.stdout))
            if stdout_kind == "file":
                with open(out_path, "rb") as f:
                    check(f.read() == b"", "%s: wrote to its output file" % what)
            check(termios.tcgetattr(slave) == mode_before,
                  "%s: the terminal mode was changed" % what)
            os.set_blocking(master, False)
            try:
                echoed = os.read(master, 4096)
            except BlockingIOError:
                echoed = b""
            check(echoed == b"", "%s: wrote %r to the terminal" % (what, echoed))
            reports = harness.sanitizer_reports(log_dir)
            check(not reports, "sanitizer report:\n" + "\n".join(reports))
        finally:
            os.close(master)
            os.close(slave)
            shutil.rmtree(log_dir, ignore_errors=True)


# --- the keyboard protocol -----------------------------------------------

PROTOCOL_QUERY = b"\x1b[?u\x1b[c"
PROTOCOL_PUSH = b"\x1b[>1u"
PROTOCOL_POP = b"\x1b[<u"


class PtyRun:
    """The program, with the command-line arguments `args`, on a bare
    pseudo-terminal that the test answers itself, as a terminal with (or
    without) the keyboard protocol would."""

    def __init__(self, binary, log_dir, args=()):
        self.master, slave = os.openpty()
        termios.tcsetwinsize(slave, (25, 80))
        self.mode_before = termios.tcgetattr(slave)
        self.slave = slave
        env = {"LANG": "C.UTF-8", "TERM": "xterm-256color", "TZ": harness.ZONE}
        env.update(harness.sanitizer_env(log_dir))
        self.process = subprocess.Popen([binary, *args], stdin=slave, stdout=slave,
                                        stderr=subprocess.DEVNULL, env=env,
                                        start_new_session=True)
        self.output = b""

    def read_until(self, needle, start=0):
        """The position after `needle` in the output from `start` on."""
        deadline = time.monotonic() + harness.DEADLINE
        while needle not in self.output[start:]:
            check(time.monotonic() < deadline, "no %r from the program" % needle)
            ready, _, _ = select.select([self.master], [], [], harness.POLL)
            if ready:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:
                    pass
        return self.output.index(needle, start) + len(needle)

    def send(self, data):
        os.write(self.master, data)

    def wait(self):
        status = self.process.wait(timeout=harness.DEADLINE)
        while select.select([self.master], [], [], harness.POLL)[0]:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.output += chunk
        return status

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)


def with_pty_run(binary, body, args=()):
    log_dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
    run = PtyRun(binary, log_dir, args)
    try:
        body(run)
        check(termios.tcgetattr(run.slave) == run.mode_before,
              "terminal mode not restored")
        reports = harness.sanitizer_reports(log_dir)
        check(not reports, "sanitizer report:\n" + "\n".join(reports))
    finally:
        run.close()
        shutil.rmtree(log_dir, ignore_errors=True)


def case_keyboard_protocol(binary):
    """A terminal that answers the query gets the flag pushed; Esc as its
    report ends the program at once with the flag popped."""
    def body(run):
        asked = run.read_until(PROTOCOL_QUERY)
        run.send(b"\x1b[?0u\x1b[?62;22c")
        # Keys, replies among them, are read once the banner has gone.
        pushed = run.read_until(PROTOCOL_PUSH + b"\x1b[?u", asked)
        check(b"Einh." in run.output[asked:pushed], "no overview before the push")
        run.send(b"\x1b[?1u")
        run.send(b"\x1b[27u")
        status = run.wait()
        check(status == 0, "Esc report: exit status %s, not 0" % status)
        after = run.output[pushed:]
        check(after.count(PROTOCOL_POP) == 1,
              "the flag popped %d times" % after.count(PROTOCOL_POP))
    with_pty_run(binary, body)


def case_keyboard_protocol_keys(binary):
    """Keys as the protocol reports them with Ctrl or Alt are keys: in the
    overview they are no commands, in the stopwatch Ctrl+A stops the meter
    and Alt+X closes it, so that the W after them switches the overview to
    the weekend (the run is on the workday tariff, whatever the day)."""
    def body(run):
        asked = run.read_until(PROTOCOL_QUERY)
        run.send(b"\x1b[?0u\x1b[?62;22c")
        pushed = run.read_until(PROTOCOL_PUSH + b"\x1b[?u", asked)
        run.send(b"\x1b[?1u\x1b[?62;22c")
        run.read_until("Abbruch".encode(), asked)
        run.send(b"\x1b[97;5u\x1b[120;3u\x1b[13;5u")  # Ctrl+A, Alt+X, Ctrl+Enter
        run.send(b"S")
        run.read_until(b"Tarifzone", pushed)
        run.send(b"\x1b[97;5u")
        stopped = run.read_until("Schließen".encode(), pushed)
        run.send(b"\x1b[120;3u")
        run.send(b"W")
        # The legend row: "<W> = Werktag" in place of "<W> = Wochenende",
        # sent from the first letter that changed.
        run.read_until(b"erktag, ", stopped)
        run.send(b"\x1b[27u")
        status = run.wait()
        check(status == 0, "Esc report: exit status %s, not 0" % status)
    with_pty_run(binary, body, ["--workday"])


def case_keyboard_protocol_unanswered(binary):
    """A terminal that does not answer: the banner comes all the same,
    nothing is pushed, and Esc ends the program by its timer."""
    def body(run):
        asked = run.read_until(PROTOCOL_QUERY)
        run.read_until("╚".encode(), asked)  # the banner, unanswered
        run.send(b"\x1b")
        status = run.wait()
        check(status == 0, "Esc: exit status %s, not 0" % status)
        check(PROTOCOL_PUSH not in run.output and PROTOCOL_POP not in run.output,
              "pushed or popped without the protocol")
    with_pty_run(binary, body)


def case_escape_with_c1_control(binary):
    """An Escape with a C1 control after it in one write, raw or UTF-8
    encoded, is no Esc key: the overview stays, takes the W after it, and
    only Esc by itself ends the program."""
    def body(run):
        asked = run.read_until(PROTOCOL_QUERY)
        run.send(b"\x1b[?62;22c")
        ready = run.read_until("Abbruch".encode(), asked)
        for data in (b"\x1b\x81", b"\x1b\xc2\x81", b"\x1b\x9b"):
            run.send(data)
        # Nothing is to happen: wait past the 40 ms for the rest of a
        # sequence, with room for a loaded machine.
        time.sleep(0.3)
        check(run.process.poll() is None,
              "ended on an Escape with a C1 control: status %s" % run.process.poll())
        run.send(b"W")
        run.read_until(b"erktag, ", ready)
        run.send(b"\x1b")
        status = run.wait()
        check(status == 0, "Esc: exit status %s, not 0" % status)
    with_pty_run(binary, body, ["--workday"])


# --- the window size -----------------------------------------------------

SIZE_NOTICE = "Fenster zu klein: 80 × 25 nötig, jetzt 70 × 20."


def small_notice(screen):
    return screen.row(1).rstrip() == SIZE_NOTICE and screen.text().count("│") == 0


def case_small_window(binary):
    with harness.TmuxSession(binary, START, width=70, height=20) as session:
        session.launch()
        session.wait_for(small_notice, "the notice of the window size")
        session.resize(80, 25)
        overview_on_screen(session, "overview_workday_1_3")
        # Too small again while the overview shows, and back: the overview
        # is repainted whole, and the keys still work.
        session.resize(70, 20)
        session.wait_for(small_notice, "the notice of the window size")
        session.resize(80, 25)
        overview_on_screen(session, "overview_workday_1_3")
        session.keys("W")
        overview_on_screen(session, "overview_weekend_1_3")
        session.escape()
        check(session.exit_status() == 0, "Esc: exit status %s, not 0"
              % session.exit_status())


CASES = {name: signal_case(name) for name in SIGNAL_CASES}
CASES["refusals"] = case_refusals
CASES["small_window"] = case_small_window
CASES["keyboard_protocol"] = case_keyboard_protocol
CASES["keyboard_protocol_keys"] = case_keyboard_protocol_keys
CASES["keyboard_protocol_unanswered"] = case_keyboard_protocol_unanswered
CASES["escape_with_c1_control"] = case_escape_with_c1_control

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
