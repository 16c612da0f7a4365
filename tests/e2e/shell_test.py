"""End-to-end tests of what the shell sees after the built taktuhr: an
interactive bash in a private tmux pane starts the program, which is ended
by Ctrl-C, or stopped by Ctrl-Z and brought back with fg, during the title
banner, while the answers to its questions to the terminal are still
unread. The shell must then read exactly what is typed into it, a command
whose output is checked, and nothing of those answers.

Usage: shell_test.py {<case>} <path of taktuhr>; the cases are in CASES.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import harness
from expected import START
from harness import check
from harness.environment import program_environment, shell_words
from harness.tmux_session import tmux_env

BANNER_BOTTOM = "╚" + "═" * 33 + "╝"
LEGEND = " <W> = Wochenende, <Space> = nächste Seite, <S> = Stoppuhr, <Esc> = Abbruch"

# The pane's shell; the watchdog takes the private server down should the
# harness itself be killed (a CTest timeout).
SHELL = r"""
( trap '' HUP
  while kill -0 {harness} 2>/dev/null; do sleep 1; done
  {tmux} -S {socket} kill-server; rm -rf {dir} ) </dev/null >/dev/null 2>&1 &
cd {dir}
exec env -i PATH=/usr/bin:/bin HOME={dir} TERM="$TERM" PS1='$ ' HISTFILE=/dev/null \
    bash --norc --noprofile -i
"""

# How the shell starts the program: with its environment and clock, as the
# foreground job that Ctrl-Z stops.
RUN = """exec env -i TERM="$TERM" {env} {binary}
"""


class ShellSession:
    """An interactive bash in an 80 x 25 tmux pane of a private server."""

    def __init__(self, binary):
        self.binary = os.path.abspath(binary)
        self.dir = tempfile.mkdtemp(prefix="taktuhr-e2e-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = tmux_env()
        with open(os.path.join(self.dir, "tmux.conf"), "w") as f:
            f.write("set -g status off\nset -g history-limit 200\n")
        with open(os.path.join(self.dir, "shell.sh"), "w") as f:
            f.write(SHELL.format(harness=os.getpid(), tmux=shlex.quote(shutil.which("tmux")),
                                 socket=shlex.quote(self.socket), dir=shlex.quote(self.dir)))
        self.tmux("new-session", "-d", "-s", "t", "-x", "80", "-y", "25",
                  "sh " + shlex.quote(os.path.join(self.dir, "shell.sh")))
        self.wait_for(lambda lines: lines and lines[-1] == "$", "the shell's prompt")

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-u", "-S", self.socket, "-f", os.path.join(self.dir, "tmux.conf"), *args],
            env=self.env, capture_output=True, text=True, timeout=harness.DEADLINE)
        if result.returncode != 0:
            raise harness.Failure("tmux %s: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def lines(self):
        """The pane's rows without trailing blanks, the empty ones at the end
        left out."""
        lines = [line.rstrip() for line in self.tmux("capture-pane", "-p", "-t", "t").split("\n")]
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def wait_for(self, predicate, what):
        end = time.monotonic() + harness.DEADLINE
        while True:
            lines = self.lines()
            if predicate(lines):
                return lines
            if time.monotonic() > end:
                raise harness.Failure("no %s after %.0f s; pane:\n%s"
                                      % (what, harness.DEADLINE, "\n".join(lines)))
            time.sleep(harness.POLL)

    def type(self, text):
        """Types `text` literally, then Enter."""
        self.tmux("send-keys", "-t", "t", "-l", text)
        self.tmux("send-keys", "-t", "t", "Enter")

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def start_program(self):
        """Starts the program from the shell at START and waits for its banner."""
        env = program_environment(self.binary, self.dir, {})
        env["FAKETIME"] = harness.faketime_offset(START)
        with open(os.path.join(self.dir, "run"), "w") as f:
            f.write(RUN.format(env=shell_words(env), binary=shlex.quote(self.binary)))
        self.type("sh run")
        self.wait_for(lambda lines: any(BANNER_BOTTOM in line for line in lines),
                      "the title banner")

    def check_shell_reads_what_is_typed(self, status):
        """The next command typed reaches the shell as it is, and the exit
        status it reports is the program's `status`."""
        self.wait_for(lambda lines: lines and lines[-1].startswith("$"), "the shell's prompt")
        self.type("echo taktuhr-$?-$((6 * 7))")
        lines = self.wait_for(lambda lines: lines and lines[-1] == "$" and len(lines) > 1
                              and lines[-2].startswith("taktuhr-"), "the output of echo")
        check(lines[-3] == "$ echo taktuhr-$?-$((6 * 7))",
              "the shell read another command line:\n%s" % "\n".join(lines))
        check(lines[-2] == "taktuhr-%d-42" % status,
              "the echo printed %r, not %r:\n%s"
              % (lines[-2], "taktuhr-%d-42" % status, "\n".join(lines)))

    def close(self, failed):
        try:
            self.tmux("kill-server")
        except (harness.Failure, subprocess.TimeoutExpired):
            pass
        reports = harness.sanitizer_reports(self.dir)
        if failed:
            print("kept for inspection: " + self.dir, file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        if reports:
            raise harness.Failure("sanitizer report:\n" + "\n".join(reports))

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        self.close(failed=kind is not None)
        return False


def case_ctrl_c_in_the_banner(binary):
    """Ctrl-C while the banner shows ends the program (status 130); the
    shell's next command is the one typed."""
    with ShellSession(binary) as shell:
        shell.start_program()
        shell.keys("C-c")
        shell.check_shell_reads_what_is_typed(130)


def case_ctrl_z_in_the_banner(binary):
    """Ctrl-Z while the banner shows stops the program; fg typed in the
    shell brings it back, the overview follows the banner, and Esc ends it
    (status 0); then the shell's next command is the one typed."""
    with ShellSession(binary) as shell:
        shell.start_program()
        shell.keys("C-z")
        shell.wait_for(lambda lines: lines and lines[-1].startswith("$")
                       and any("Stopped" in line for line in lines),
                       "the stopped job and the shell's prompt")
        shell.type("fg")
        shell.wait_for(lambda lines: any(line == LEGEND for line in lines),
                       "the overview after fg")
        shell.keys("Escape")
        shell.check_shell_reads_what_is_typed(0)


CASES = {"shell_after_ctrl_c": case_ctrl_c_in_the_banner,
         "shell_after_ctrl_z": case_ctrl_z_in_the_banner}

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
