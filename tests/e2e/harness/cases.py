"""The cases of an end-to-end script: a case is a function of the path of
the built taktuhr that raises Failure (through `check`) when something does
not hold. A script keeps its cases in a dict CASES, name to function, and
hands it to run_cases, which runs the one named on the command line or,
with --list, names them all for CMake to register.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

from .environment import DEADLINE, faketime_library, program_environment

# A case ends itself this long before CTest's timeout (TAKTUHR_E2E_TIMEOUT,
# which CMake sets), so that the sessions it opened close and take the
# program with them rather than leaving it behind a killed harness.
TIMEOUT_MARGIN = 15


class Failure(Exception):
    """A check of an end-to-end test did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def fake_clock_failure(binary):
    """Why the program cannot run under libfaketime, or None when it can:
    `--print` at a fixed moment must answer in time with that day."""
    log_dir = tempfile.mkdtemp(prefix="taktuhr-e2e-clock-")
    env = program_environment(binary, log_dir, {"FAKETIME": "@1996-02-05 10:30:00"})
    try:
        answer = subprocess.run([binary, "--print"], env=env, capture_output=True,
                                text=True, errors="replace", timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        return ("the program hangs at start with libfaketime preloaded (LD_PRELOAD=%s, "
                "ASAN_OPTIONS=%s): the fake clock cannot work here"
                % (env["LD_PRELOAD"], env["ASAN_OPTIONS"]))
    finally:
        shutil.rmtree(log_dir, ignore_errors=True)
    if "05.02.96" not in answer.stdout:
        return ("libfaketime preloaded (LD_PRELOAD=%s) does not set the program's "
                "clock (status %d): %s" % (env["LD_PRELOAD"], answer.returncode,
                                            (answer.stdout + answer.stderr)[:500]))
    return None


class CaseTimeout(Failure):
    """The case ran out of its time."""


def _out_of_time(signo, frame):
    raise CaseTimeout("the case did not end within its time; its sessions are closed "
                      "and their programs killed")


def run_cases(cases, argv):
    """Runs the case named by argv[1] against the binary argv[2], or with
    `--list` prints the names of `cases`, one a line.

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
    why = fake_clock_failure(argv[2])
    if why:
        print("FAILED %s: %s" % (argv[1], why), file=sys.stderr)
        return 1
    timeout = int(os.environ.get("TAKTUHR_E2E_TIMEOUT", "0"))
    if timeout:
        signal.signal(signal.SIGALRM, _out_of_time)
        signal.alarm(max(timeout - TIMEOUT_MARGIN, 10))
    try:
        cases[argv[1]](argv[2])
    except Failure as failure:
        print("FAILED %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    return 0
