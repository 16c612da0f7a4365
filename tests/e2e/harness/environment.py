"""The program's surroundings in every emulator: the local time it starts
at through libfaketime, the preload of libfaketime (after the sanitizer
runtime of a checked build), where sanitizer reports go, and the
environment that all of it makes. Also the deadlines that every wait keeps.
"""

import datetime
import math
import os
import re
import shlex
import subprocess
import time
import zoneinfo

ZONE = "Europe/Berlin"
# Deadlines are generous so that a loaded machine or a sanitizer build does
# not fail a test; they only keep a broken program from hanging the run.
DEADLINE = float(os.environ.get("TAKTUHR_E2E_DEADLINE", "30"))
POLL = 0.05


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


# What the sanitizer needs beside libfaketime, ahead of the caller's options:
# the allocator of AddressSanitizer (GCC 14 and later, clang) reads the clock
# to pace giving memory back to the system, while libfaketime, still setting
# itself up, frees memory through that allocator; both wait on each other
# for ever unless the pacing is off.
SANITIZER_NEEDS = {"ASAN_OPTIONS": "allocator_release_to_os_interval_ms=-1"}


def sanitizer_env(log_dir):
    """Sanitizer options of the caller, after those the fake clock needs,
    with reports sent to files in `log_dir` so that they neither disturb
    the screen nor go unnoticed."""
    env = {}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        options = os.environ.get(name, "")
        prefix = os.path.join(log_dir, name.split("_")[0].lower())
        env[name] = ":".join(o for o in (SANITIZER_NEEDS.get(name), options,
                                         "log_path=" + prefix) if o)
    return env


def sanitizer_reports(log_dir):
    reports = []
    for name in sorted(os.listdir(log_dir)):
        if re.match(r"(asan|ubsan|lsan)\.\d+", name):
            with open(os.path.join(log_dir, name), errors="replace") as f:
                reports.append(f.read())
    return reports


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
