"""End-to-end tests of the stopwatch while the wall clock jumps: a call across
the change to summer time in Europe/Berlin (31 March 1996, 02:00 CET becomes
03:00 CEST), and a call during which the clock is set forward and back. In
both the "Dauer" column, the seconds and the units follow the time that
really passed, and "Uhrzeit" follows the wall clock.

Usage: clock_test.py <case> <path of taktuhr>; the cases are in CASES
(`clock_test.py --list` names them, one a line).
"""

import os
import shlex
import shutil
import sys
import tempfile
import time

import harness
from expected import TIME_ROW, VORMITTAG, ZONES, CallCharges, seconds_of
from harness import check

DAY = 24 * 3600


def check_call(screen, zones, charges):
    """Checks the time row and the zone rows of a running call whose units
    all lie in one period with the unit lengths `zones` (name,
    half-seconds), its figures against the CallCharges `charges`; returns
    (start, now, elapsed) in seconds of the day and of the call."""
    row = screen.piece(15, 10, 49)
    match = TIME_ROW.match(row)
    check(match, "stopwatch time row: |%s|\n%s" % (row, screen.dump()))
    start, now, duration, count = match.groups()
    elapsed = int(count)
    check(seconds_of(duration) == elapsed,
          "running time %s and %s s do not agree" % (duration, count))
    for index, (zone, takt) in enumerate(zones):
        want, _ = charges.zone_row(start, zone, takt, elapsed)
        got = screen.piece(15, 14 + index, 49)
        check(got == want, "after %d s, zone row %d:\n  got:  |%s|\n  want: |%s|"
              % (elapsed, 14 + index, got, want))
    for r in range(5, 19):
        check(screen.piece(15, r, 1) in "╔║╠╟╚" and screen.piece(63, r, 1) in "╗║╣╢╝",
              "the frame is broken on row %d:\n%s" % (r, screen.dump()))
    return seconds_of(start), seconds_of(now), elapsed


def watch_call(session, zones, charges, until, on_screen=None):
    """Checks every update of the running call until `until(now, elapsed)`
    holds; `on_screen(start, now, elapsed)` sees each one. Returns the
    elapsed seconds seen."""
    seen = []
    previous = None
    first = None  # (monotonic time, elapsed) of the first update seen
    end = time.monotonic() + harness.DEADLINE + 60
    while True:
        check(time.monotonic() < end, "the call reached only %s s" % (seen[-1:],))
        check(session.running(), "the program ended in the stopwatch")
        screen = harness.stable_screen(session, previous)
        if screen is None:
            time.sleep(harness.POLL)
            continue
        previous = screen
        start, now, elapsed = check_call(screen, zones, charges)
        # The call time keeps to the time that passed, give or take the
        # capture's delay.
        if first is None:
            first = (time.monotonic(), elapsed)
        passed = time.monotonic() - first[0]
        check(abs(elapsed - first[1] - passed) <= 2,
              "%d s of call time after %.1f s" % (elapsed - first[1], passed))
        check(not seen or elapsed >= seen[-1], "the call time went back: %s, %d"
              % (seen[-1:], elapsed))
        seen.append(elapsed)
        if on_screen:
            on_screen(start, now, elapsed)
        if until(now, elapsed):
            return seen


def stop_close_and_end(session):
    session.keys("x")
    session.wait_for_text(" <Taste> = Schließen ", "the stopped stopwatch")
    session.keys("x")
    session.wait_for_text("<Esc> = Abbruch", "the overview")
    session.escape()
    check(session.exit_status() == 0, "Esc: exit status %s" % session.exit_status())


# The unit lengths of Mondschein in half-seconds.
MONDSCHEIN = tuple(zip(ZONES, (480, 120, 60, 50)))


def case_summer_time(binary):
    """A call from 01:59:4x on 31 March 1996 (a Sunday, Mondschein until
    05:00): at 02:00 CET the clock shows 03:00 CEST, and the call goes on
    second by second."""
    start = harness.local_time(1996, 3, 31, 1, 59, 40)
    with harness.TmuxSession(binary, start) as session:
        session.launch()
        session.wait_for_text(" So 31.03.96 │", "the Sunday overview")
        session.keys("S")
        session.wait_for_text("Tarifzone", "the stopwatch")

        def on_screen(start, now, elapsed):
            # From 03:00 CEST the clock shows an hour more than the time passed.
            shift = 3600 if now >= seconds_of("03:00:00") else 0
            check((now - start - shift) % DAY == elapsed,
                  "start %d, now %d, yet %d s of call time" % (start, now, elapsed))

        seen = watch_call(session, MONDSCHEIN, CallCharges(binary, "31.03.1996"),
                          lambda now, elapsed: now >= seconds_of("03:00:08"), on_screen)
        check(max(seen) < 60, "the call counted the skipped hour: %s" % seen[-3:])
        stop_close_and_end(session)


def faked_program(session_dir, binary, stamp_file):
    """A script that runs `binary` on the clock of `stamp_file` instead of the
    fixed FAKETIME that the harness gives, which would take precedence."""
    script = os.path.join(session_dir, "taktuhr-clock")
    with open(script, "w") as f:
        f.write("#!/bin/sh\nunset FAKETIME\n")
        f.write("export LD_PRELOAD=%s\n" % shlex.quote(harness.preload_for(binary)))
        f.write("export FAKETIME_TIMESTAMP_FILE=%s FAKETIME_NO_CACHE=1\n"
                % shlex.quote(stamp_file))
        f.write("exec %s\n" % shlex.quote(os.path.abspath(binary)))
    os.chmod(script, 0o755)
    return script


def set_clock(stamp_file, offset):
    with open(stamp_file + ".tmp", "w") as f:
        f.write("%+d\n" % offset)
    os.rename(stamp_file + ".tmp", stamp_file)


def case_clock_set(binary):
    """The clock is set an hour forward during a call and then half an hour
    back: the call time and the units keep to the time that passed."""
    work = tempfile.mkdtemp(prefix="taktuhr-clock-")
    try:
        stamp = os.path.join(work, "stamp")
        offset = int(harness.faketime_offset(harness.local_time(1996, 2, 5, 10, 30)))
        set_clock(stamp, offset)
        script = faked_program(work, binary, stamp)
        with harness.TmuxSession(script, harness.local_time(1996, 2, 5, 10, 30)) as session:
            session.launch()
            session.wait_for_text("<Esc> = Abbruch", "the overview")
            session.keys("S")
            session.wait_for_text("Tarifzone", "the stopwatch")
            shifts = set()
            steps = {"forward": None, "back": None}

            def on_screen(start, now, elapsed):
                shift = (now - start - elapsed) % DAY
                check(shift in (0, 3600, DAY - 1800),
                      "start %d, now %d, %d s of call time" % (start, now, elapsed))
                shifts.add(shift)
                if steps["forward"] is None and elapsed >= 4:
                    steps["forward"] = elapsed
                    set_clock(stamp, offset + 3600)
                elif (steps["forward"] is not None and steps["back"] is None
                      and elapsed >= steps["forward"] + 4):
                    steps["back"] = elapsed
                    set_clock(stamp, offset - 1800)

            watch_call(session, VORMITTAG, CallCharges(binary, "05.02.1996"),
                       lambda now, elapsed: steps["back"] is not None
                       and elapsed >= steps["back"] + 5, on_screen)
            check(shifts == {0, 3600, DAY - 1800},
                  "the faked clock did not move as set: %s" % sorted(shifts))
            stop_close_and_end(session)
    finally:
        shutil.rmtree(work, ignore_errors=True)


CASES = {"summer_time": case_summer_time, "clock_set": case_clock_set}

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
