"""What the program's overview looks like on Monday 5 February 1996 from
10:30, a workday in the Vormittag period, and what must hold after it ends:
shared by the end-to-end tests.
"""

import re

import harness
from harness import check, differences, fixture

START = harness.local_time(1996, 2, 5, 10, 30)

# Colours as the terminal shows them (ANSI numbers): the PC colours 7, 14,
# 15 and 12 of the program are light grey, yellow, white and light red.
GREY, YELLOW, WHITE, RED = 7, 11, 15, 9
PLAIN = (None, GREY)

# Rows of the overview whose period cells take the highlight colour.
PERIOD_ROWS = (1, 2, 4, 6, 7, 8, 9, 11, 13, 14, 15, 16, 18, 20, 21, 22, 23)


def column_range(period):
    """Screen columns of the coloured part of period column `period`."""
    first = 6 + 9 * period
    return range(first, first + 8)


def overview_lines_match(lines, expected, clock=None):
    """`lines` show the overview `expected`, with row 2 showing the time
    `clock` ("HH:MM"); without `clock`, any minute from 10:30 to 10:39: the
    minute of the last redraw, which may have moved on from 10:30 on a slow
    machine."""
    if len(lines) < 25 or lines[0] != expected[0]:
        return False
    shown = lines[1][2:7]
    if clock is not None and shown != clock:
        return False
    if clock is None and not re.fullmatch(r"10:3\d", shown):
        return False
    want = list(expected)
    want[1] = expected[1].replace("10:30", shown)
    return lines[:25] == want


def overview_on_screen(session, name, clock=None):
    """Waits for the overview `name` of screens/ and returns the screen."""
    expected = fixture(name)
    try:
        return session.wait_for(
            lambda s: overview_lines_match(s.lines(), expected, clock),
            "overview %s at %s" % (name, clock or "10:3x"))
    except harness.Failure:
        raise harness.Failure("overview %s at %s differs:\n%s" % (
            name, clock or "10:3x", differences(session.screen().lines(), expected)))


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
    expected = fixture(name)
    check(any(overview_lines_match(rows[i:i + 25], expected)
              for i in range(len(rows) - 24)),
          "the overview %s is no longer on the terminal:\n%s"
          % (name, lines.dump()))
    marker = next(n for n in range(len(rows), 0, -1)
                  if "__ende__" in rows[n - 1])
    check(all(c.fg is None and not c.bold for c in lines.rows[marker - 1][:8]),
          "text written after the program is not in the default colour")
