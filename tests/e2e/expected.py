"""What the program's screens look like on Monday 5 February 1996 from
10:30, a workday in the Vormittag period, and what must hold after it ends:
shared by the end-to-end tests. The screens are the whole-screen fixtures
of the screen tests (screens/testdata/), with the date, the time and the
column in force put in where a test runs at another moment; the figures of
a running call are the program's own answer for that call.
"""

import re
import subprocess

import harness
from harness import check, fixture, screen_differences

START = harness.local_time(1996, 2, 5, 10, 30)

# Colours as the terminal shows them (ANSI numbers): the PC colours 7, 14,
# 15 and 12 of the program are light grey, yellow, white and light red.
GREY, YELLOW, WHITE, RED = 7, 11, 15, 9
PLAIN = (None, GREY)

# Rows of the overview whose period cells take the highlight colour.
PERIOD_ROWS = (1, 2, 4, 6, 7, 8, 9, 11, 13, 14, 15, 16, 18, 20, 21, 22, 23)

# The stopwatch's time row: start, now, running time and its seconds.
TIME_ROW = re.compile(r"║ (\d\d:\d\d:\d\d) │ (\d\d:\d\d:\d\d) │ (\d\d:\d\d:\d\d)"
                      r" \( *(\d+) Sekunden\) ║$")


def seconds_of(clock):
    """The seconds of a time "hh:mm:ss"."""
    h, m, s = (int(x) for x in clock.split(":"))
    return h * 3600 + m * 60 + s


# The zones, as the stopwatch's rows and the bill name them.
ZONES = ("City", "Region 50", "Region 200", "Fern")
# Each zone with the seconds of its unit (its Takt) in half-seconds, in the
# Vormittag period of a workday.
VORMITTAG = tuple(zip(ZONES, (180, 52, 24, 23)))


def seconds_text(half_seconds):
    """Half-seconds as the stopwatch writes seconds: 23 is "11.5"."""
    return "%d.%d" % (half_seconds // 2, 5 * (half_seconds % 2))


class CallCharges:
    """Units and DM of calls as the program itself prices them: its --bill
    answer for a call of n seconds is what the stopwatch shows n seconds
    into that call, since a unit is charged when it begins. The test keeps
    no meter of its own; it holds the stopwatch's meter to the bill's.
    Calls begin on `day` ("dd.mm.yyyy") at a time "hh:mm:ss"; each start
    is priced by one run, for every length up to a minute beyond the one
    asked for."""

    def __init__(self, binary, day):
        self.binary = binary
        self.day = day
        self.known = {}  # (start, zone, seconds) -> (units, DM text)

    def charge(self, start, zone, seconds):
        if (start, zone, seconds) not in self.known:
            self._price(start, seconds + 60)
        return self.known[(start, zone, seconds)]

    def _price(self, start, longest):
        calls = [(zone, seconds) for seconds in range(longest + 1) for zone in ZONES]
        bill = "Beginn;Dauer;Zone\n" + "".join(
            "%s %s;%d;%s\n" % (self.day, start, seconds, zone) for zone, seconds in calls)
        answer = subprocess.run(
            [self.binary, "--bill", "--csv"], input=bill, capture_output=True, text=True,
            env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TZ": harness.ZONE},
            timeout=harness.DEADLINE)
        rows = answer.stdout.splitlines()[1:]
        check(answer.returncode == 0 and len(rows) == len(calls),
              "--bill priced %d of %d calls from %s %s (status %d): %s"
              % (len(rows), len(calls), self.day, start, answer.returncode, answer.stderr))
        for (zone, seconds), row in zip(calls, rows):
            fields = row.split(";")
            check(fields[1:3] == [str(seconds), zone], "--bill row %r for %d s %s"
                  % (row, seconds, zone))
            # The CSV writes the German decimal comma, the screen a point.
            self.known[(start, zone, seconds)] = (int(fields[3]), fields[4].replace(",", "."))

    def zone_row(self, start, zone, takt, elapsed):
        """The stopwatch's row of `zone` (Takt `takt` half-seconds) after
        `elapsed` seconds of a call from `start` whose units all lie in one
        period, and the rest of its running unit in half-seconds."""
        units, dm = self.charge(start, zone, elapsed)
        rest = units * takt - 2 * elapsed
        return ("║ %-10s │ %5s │ %5s │%6d │%9s ║"
                % (zone, seconds_text(takt), seconds_text(rest), units, dm)), rest


def column_range(period):
    """Screen columns of the coloured part of period column `period`."""
    first = 6 + 9 * period
    return range(first, first + 8)


def with_clock(screen, clock):
    """`screen` with the time of row 2 ("HH:MM") set to `clock`."""
    return screen.replaced(2, 3, clock)


def with_highlight(screen, shown, wanted):
    """`screen` with the colours of period column `shown` moved to `wanted`."""
    for row in range(1, 26):
        line = list(screen.colours[row - 1])
        a, b = column_range(shown), column_range(wanted)
        for x, y in zip(a, b):
            line[x - 1], line[y - 1] = line[y - 1], line[x - 1]
        screen = screen.recoloured(row, 1, "".join(line))
    return screen


def monday(screen):
    """A fixture of another day with the header of Monday 5 February 1996."""
    return screen.replaced(1, 2, "Mo 05.02.96")


# The overviews of the tests by name, at 10:30, and their column in force.
OVERVIEWS = {
    "overview_workday_1_3": (lambda: fixture("overview_workday"), 4),
    "overview_workday_10_15": (lambda: fixture("overview_workday_10_15"), 4),
    "overview_workday_30_45": (lambda: fixture("overview_workday_30_45"), 4),
    # W on a Monday: the weekend schedule (Saturday's fixture at 22:15,
    # Mondschein), at 10:30 in Freizeit.
    "overview_weekend_1_3": (lambda: with_highlight(
        with_clock(monday(fixture("overview_weekend")), "10:30"), 3, 2), 2),
}


def overview(name, clock="10:30", in_force=None):
    """The expected overview `name` with the time `clock` on row 2 and, when
    given, the period column `in_force` highlighted instead of its own."""
    make, period = OVERVIEWS[name]
    want = with_clock(make(), clock)
    return want if in_force is None else with_highlight(want, period, in_force)


def shows(session, screen, want, colours=True):
    if not colours:
        return screen.lines() == [l.rstrip() for l in want.text]
    return not screen_differences(screen, want, session.blank_colours)


def screen_on(session, want, what):
    """Waits until the session shows exactly the Fixture `want`."""
    try:
        return session.wait_for(lambda s: shows(session, s, want), what)
    except harness.Failure as failure:
        raise harness.Failure("%s in %s differs:\n%s\n%s" % (
            what, session.emulator,
            screen_differences(session.screen(), want, session.blank_colours), failure))


def overview_on_screen(session, name, clock=None, in_force=None, colours=True):
    """Waits for the overview `name` and returns the screen. Row 2 shows the
    time `clock` ("HH:MM"); without `clock`, any minute from 10:30 to
    10:39: the minute of the last redraw, which may have moved on from 10:30
    on a slow machine. `in_force` as for overview(); without `colours`
    only the glyphs count."""
    def matches(screen):
        shown = screen.piece(3, 2, 5)
        if clock is not None and shown != clock:
            return False
        if clock is None and not re.fullmatch(r"10:3\d", shown):
            return False
        return shows(session, screen, overview(name, shown, in_force), colours)
    try:
        return session.wait_for(matches, "overview %s at %s" % (name, clock or "10:3x"))
    except harness.Failure as failure:
        screen = session.screen()
        shown = clock or screen.piece(3, 2, 5)
        raise harness.Failure("overview %s at %s in %s differs:\n%s\n%s" % (
            name, clock or "10:3x", session.emulator,
            screen_differences(screen, overview(name, shown, in_force), session.blank_colours),
            failure))


def check_highlight(screen, period, rows=PERIOD_ROWS, within=None):
    """The glyphs of period column `period` on `rows` are yellow, and every
    other glyph in `within` (default: the whole screen) is light grey."""
    within = within or (lambda column, row: True)
    for row in range(1, 26):
        for column in range(1, 81):
            if not within(column, row):
                continue
            cell = screen.cell(column, row)
            if cell.char == " ":
                continue
            highlighted = row in rows and column in column_range(period)
            if highlighted:
                check(cell.fg == YELLOW,
                      "row %d column %d %r should be yellow, is %r\n%s"
                      % (row, column, cell.char, cell.fg, screen.dump()))
            else:
                check(cell.fg in PLAIN,
                      "row %d column %d %r should be light grey, is %r\n%s"
                      % (row, column, cell.char, cell.fg, screen.dump()))


def overview_text_matches(lines, want):
    """`lines` hold the glyphs of the overview `want` at a minute of 10:3x."""
    if len(lines) < 25 or not re.fullmatch(r"10:3\d", lines[1][2:7]):
        return False
    return lines[:25] == [l.rstrip() for l in with_clock(want, lines[1][2:7]).text]


def check_exit_leaves_overview(session, name):
    """After the program ended: the overview `name` is still on the terminal
    (possibly one row up, when the cursor went below it) and the terminal is
    as before the program: termios, pane modes, default colours."""
    check(session.stty_after() == session.stty_before,
          "terminal mode not restored:\n before %s\n after  %s"
          % (session.stty_before, session.stty_after()))
    check(session.pane_flags() == session.flags_before,
          "pane modes not restored: before %s, after %s"
          % (session.flags_before, session.pane_flags()))
    session.wait_for_text("__ende__", "the wrapper's line after the program",
                          alive=False)
    lines = harness.Screen(session.capture(colours=True, history=30))
    rows = lines.lines()
    want = OVERVIEWS[name][0]()
    check(any(overview_text_matches(rows[i:i + 25], want)
              for i in range(len(rows) - 24)),
          "the overview %s is no longer on the terminal:\n%s"
          % (name, lines.dump()))
    marker = next(n for n in range(len(rows), 0, -1)
                  if "__ende__" in rows[n - 1])
    check(all(c.fg is None and not c.bold for c in lines.rows[marker - 1][:8]),
          "text written after the program is not in the default colour")
