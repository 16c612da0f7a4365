"""The cases of an end-to-end script: a case is a function of the path of
the built taktuhr that raises Failure (through `check`) when something does
not hold. A script keeps its cases in a dict CASES, name to function, and
hands it to run_cases, which runs the one named on the command line or,
with --list, names them all for CMake to register.
"""

import os
import shutil
import sys

from .environment import faketime_library


class Failure(Exception):
    """A check of an end-to-end test did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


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
    try:
        cases[argv[1]](argv[2])
    except Failure as failure:
        print("FAILED %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    return 0
