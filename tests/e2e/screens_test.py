"""End-to-end tests of the screens and keys: the built taktuhr in tmux on
Monday 5 February 1996, a workday, from 10:30 (Vormittag) or, for the change
of minute, from 08:59:50; and whole screens, glyphs and colours of every
cell, in each emulator of the harness from 10:14:50.

Usage: screens_test.py <case> <path of taktuhr>; the cases are in CASES
(`screens_test.py --list` names them, one a line).
"""

import datetime
import re
import sys
import time

import harness
from expected import (PERIOD_ROWS, RED, START, TIME_ROW, VORMITTAG, WHITE, CallCharges,
                      check_exit_leaves_overview, check_highlight, column_range, overview,
                      overview_on_screen, screen_on, seconds_of, with_clock)
from harness import check, fixture

def end_with_escape(session):
    """Esc ends the program with status 0."""
    session.escape()
    check(session.exit_status() == 0, "Esc: exit status %s, not 0"
          % session.exit_status())


def stop_and_close_stopwatch(session, stop, close, colours=True):
    """`stop` stops the meter, `close` closes the stopwatch: the overview of
    10:3x is back."""
    if stop == "Escape":
        session.escape()  # alone, with the silence that makes it a lone Esc
    else:
        session.keys(stop)
    session.wait_for_text(" <Taste> = Schließen ", "the stopped stopwatch")
    session.keys(close)
    overview_on_screen(session, "overview_workday_1_3", colours=colours)


def banner_on_screen(session):
    """Waits for the title banner and checks its frame and place."""
    top = "╔" + "═" * 33 + "╗"
    screen = session.wait_for(
        lambda s: s.piece(25, 20, 35) == "╚" + "═" * 33 + "╝"
        and s.piece(25, 10, 35) == top, "the title banner")
    for row in range(11, 16):
        check(screen.piece(25, row, 1) == "║" and screen.piece(59, row, 1) == "║",
              "banner row %d lacks its sides:\n%s" % (row, screen.dump()))
    for row in (12, 14, 15):
        check(screen.piece(26, row, 33) == " " * 33,
              "banner row %d should be empty inside:\n%s" % (row, screen.dump()))
    for row in (11, 13):
        check(screen.piece(26, row, 33).strip(),
              "banner row %d holds no text:\n%s" % (row, screen.dump()))
    for row in range(1, 26):
        outside = screen.row(row)[:24] + screen.row(row)[59:]
        if not 10 <= row <= 20:
            outside = screen.row(row)
        check(outside.strip() == "",
              "banner screen has text outside the box on row %d:\n%s"
              % (row, screen.dump()))
    check_highlight(screen, 0, rows=())
    return screen


def case_overview(binary):
    with harness.TmuxSession(binary, START) as session:
        session.launch()
        banner_on_screen(session)
        screen = overview_on_screen(session, "overview_workday_1_3")
        check_highlight(screen, 4)
        end_with_escape(session)
        check_exit_leaves_overview(session, "overview_workday_1_3")


def case_minute(binary):
    """The overview is redrawn when the minute turns: at 09:00 the highlight
    goes from Freizeit (05:00 to 09:00) to Vormittag."""
    with harness.TmuxSession(binary, harness.local_time(1996, 2, 5, 8, 59, 50)) as session:
        session.launch()
        screen = overview_on_screen(session, "overview_workday_1_3", clock="08:59",
                                    in_force=3)
        check_highlight(screen, 3)
        screen = overview_on_screen(session, "overview_workday_1_3", clock="09:00")
        check_highlight(screen, 4)
        end_with_escape(session)


def case_typed_ahead(binary):
    """Keys typed while the banner shows wait for the overview: W during the
    banner leads to the weekend overview; Esc during the banner ends the
    program once the first overview is drawn."""
    with harness.TmuxSession(binary, START) as session:
        session.launch()
        banner_on_screen(session)
        session.keys("W")
        overview_on_screen(session, "overview_weekend_1_3")
        end_with_escape(session)
    with harness.TmuxSession(binary, START) as session:
        session.launch()
        banner_on_screen(session)
        session.escape()
        check(session.exit_status() == 0, "Esc during the banner: exit status %s, not 0"
              % session.exit_status())
        check_exit_leaves_overview(session, "overview_workday_1_3")


def case_keys(binary):
    with harness.TmuxSession(binary, START) as session:
        session.launch()
        overview_on_screen(session, "overview_workday_1_3")

        # Alt+W arrives as Escape and w in one read: neither Esc nor W.
        # Keys without a command, Ctrl and Alt with a letter among them, are
        # passed over. If any of them acted, the W after them would not lead
        # to the weekend schedule.
        session.keys("Escape", "w")
        for key in ("x", "Enter", "Up", "F1", "Tab", "0", "C-a", "M-x", "M-S"):
            session.keys(key)
        session.keys("W")
        screen = overview_on_screen(session, "overview_weekend_1_3")
        check_highlight(screen, 2)
        check(session.running(), "the program ended on Alt+W")

        session.keys("w")
        overview_on_screen(session, "overview_workday_1_3")

        for page in ("overview_workday_10_15", "overview_workday_30_45",
                     "overview_workday_1_3"):
            session.keys("Space")
            screen = overview_on_screen(session, page)
            check_highlight(screen, 4)

        # Lower-case s opens the stopwatch as S does; two keys close it, with
        # Ctrl or Alt too.
        session.keys("s")
        session.wait_for_text("Tarifzone", "the stopwatch")
        stop_and_close_stopwatch(session, "x", "x")
        session.keys("S")
        session.wait_for_text("Tarifzone", "the stopwatch")
        stop_and_close_stopwatch(session, "C-a", "M-x")

        end_with_escape(session)


# --- the stopwatch -------------------------------------------------------

BOX_FRAME = {
    5: "╔═════════════╤═════════════════════════════════╗",
    6: "║  Tarifzeit  │  Vormitt. (09:00 - 12:00 Uhr)   ║",
    7: "╠══════════╤══╧═══════╤═════════════════════════╣",
    8: "║   Start  │  Uhrzeit │        Dauer            ║",
    9: "╟──────────┼──────────┼─────────────────────────╢",
    11: "╠══════════╧═╤═══════╤╧══════╤═══════╤══════════╣",
    12: "║  Tarifzone │  Takt │  Rest │ Einh. │       DM ║",
    13: "╟────────────┼───────┼───────┼───────┼──────────╢",
    18: "╚════════════╧═══════╧═══════╧═══════╧══════════╝",
}


def check_stopwatch(screen, overview, charges):
    """Checks a whole stopwatch screen over the overview lines `overview`,
    its figures against the CallCharges `charges`; returns the running
    seconds it shows."""
    for row, text in BOX_FRAME.items():
        check(screen.piece(15, row, 49) == text,
              "stopwatch row %d:\n  got:  |%s|\n  want: |%s|"
              % (row, screen.piece(15, row, 49), text))
    match = TIME_ROW.match(screen.piece(15, 10, 49))
    check(match, "stopwatch time row: |%s|" % screen.piece(15, 10, 49))
    start, now, duration, count = match.groups()
    elapsed = seconds_of(duration)
    check(seconds_of(now) - seconds_of(start) == elapsed and int(count) == elapsed,
          "start %s, now %s, running %s (%s s) do not agree"
          % (start, now, duration, count))
    check("10:30:00" <= start <= now, "start %s, now %s" % (start, now))
    for index, (zone, takt) in enumerate(VORMITTAG):
        row = 14 + index
        want, rest = charges.zone_row(start, zone, takt, elapsed)
        check(screen.piece(15, row, 49) == want,
              "after %d s, zone row %d:\n  got:  |%s|\n  want: |%s|"
              % (elapsed, row, screen.piece(15, row, 49), want))
        for column in range(38, 43):
            cell = screen.cell(column, row)
            if cell.char != " ":
                colour = RED if rest < 20 else WHITE
                check(cell.fg == colour,
                      "after %d s, rest %d half-seconds of %s in colour %r, not %r"
                      % (elapsed, rest, zone, cell.fg, colour))
    check(screen.piece(30, 19, 20) == " <Taste> = anhalten ",
          "stopwatch hint: |%s|" % screen.piece(30, 19, 20))

    def in_box(column, row):
        return 15 <= column <= 63 and 5 <= row <= 18 or (
            row == 19 and 30 <= column <= 49)

    for row in range(1, 26):
        for column in range(1, 81):
            cell = screen.cell(column, row)
            if in_box(column, row):
                if cell.char != " " and not (14 <= row <= 17 and 38 <= column <= 42):
                    check(cell.fg == WHITE, "stopwatch cell %d,%d %r in %r, not white"
                          % (column, row, cell.char, cell.fg))
            elif row != 2:
                check(cell.char == (overview[row - 1] + " " * 80)[column - 1],
                      "the overview around the box changed at %d,%d:\n%s"
                      % (column, row, screen.dump()))
    check_highlight(screen, 4, within=lambda c, r: not in_box(c, r))
    return elapsed


def case_stopwatch(binary):
    with harness.TmuxSession(binary, START) as session:
        session.launch()
        overview_on_screen(session, "overview_workday_1_3")
        around = overview("overview_workday_1_3").text
        charges = CallCharges(binary, START.strftime("%d.%m.%Y"))
        session.keys("S")
        session.wait_for_text("Tarifzone", "the stopwatch")

        # Every update seen is checked whole, up to the second unit of Fern
        # (12 s) and its rest of exactly 10.0, which is not yet a warning.
        seen = set()
        previous = None
        end = time.monotonic() + harness.DEADLINE + 15
        while not seen or max(seen) < 14:
            check(time.monotonic() < end, "the stopwatch reached only %s s"
                  % (max(seen) if seen else None))
            check(session.running(), "the program ended in the stopwatch")
            screen = harness.stable_screen(session, previous)
            if screen is None:
                time.sleep(harness.POLL)
                continue
            seen.add(check_stopwatch(screen, around, charges))
            previous = screen
        check(len(seen) >= 3, "the running time moved only through %s" % sorted(seen))

        # Esc stops the meter without ending the program.
        session.escape()
        stopped = session.wait_for_text(" <Taste> = Schließen ", "the stopped stopwatch")
        check(stopped.piece(30, 19, 21) == " <Taste> = Schließen ",
              "closing hint: |%s|" % stopped.piece(30, 19, 21))
        frozen = harness.stable_screen(session, None)
        time.sleep(2.5)
        check(session.screen().text() == frozen.text(),
              "the figures moved after the meter was stopped")
        check(session.running(), "Esc in the stopwatch ended the program")

        session.keys("q")
        overview_on_screen(session, "overview_workday_1_3")
        end_with_escape(session)


def check_no_colour(screen, bold_cells, within=lambda column, row: True):
    """No glyph on `screen` has a colour, and of the glyphs `within`, exactly
    `bold_cells` (column, row) are bold."""
    for row in range(1, 26):
        for column in range(1, 81):
            cell = screen.cell(column, row)
            if cell.char == " ":
                continue
            check(cell.fg is None, "row %d column %d %r has colour %r\n%s"
                  % (row, column, cell.char, cell.fg, screen.dump()))
            if not within(column, row):
                continue
            bold = (column, row) in bold_cells
            check(cell.bold == bold, "row %d column %d %r should%s be bold\n%s"
                  % (row, column, cell.char, "" if bold else " not", screen.dump()))


def rest_of(screen, row):
    """The rest shown on stopwatch row `row`, in half-seconds."""
    match = re.fullmatch(r" *(\d+)\.([05])", screen.piece(38, row, 5))
    return 2 * int(match.group(1)) + (match.group(2) == "5") if match else None


def case_no_color(binary):
    """With NO_COLOR set the program sends no colour: the column in force
    shows in bold instead, and so does a stopwatch rest below 10 seconds."""
    with harness.TmuxSession(binary, START, env={"NO_COLOR": "1"}) as session:
        session.launch()
        screen = overview_on_screen(session, "overview_workday_1_3", colours=False)
        check_no_colour(screen, {(column, row) for row in PERIOD_ROWS
                                 for column in column_range(4)})
        session.keys("S")
        # Fern in Vormittag (11.5 s a unit) is below 10 s of rest from the
        # second second on; the other zones' rests stay above 10 s.
        screen = session.wait_for(
            lambda s: (rest_of(s, 17) or 99) < 20 and (rest_of(s, 16) or 0) >= 20,
            "a Fern rest below 10 seconds")
        check_no_colour(screen, {(column, 17) for column in range(38, 43)},
                        within=lambda column, row: 15 <= column <= 63 and 5 <= row <= 18)
        stop_and_close_stopwatch(session, "Escape", "q", colours=False)
        end_with_escape(session)


# --- whole screens in every emulator --------------------------------------

def stopwatch_at(name, start):
    """The stopwatch fixture `name` (opened at 10:15:00) for a call that
    began at `start` (a datetime): its start and clock fields moved on."""
    want = fixture(name)
    shift = datetime.timedelta(hours=start.hour - 10, minutes=start.minute - 15,
                               seconds=start.second)
    for column in (17, 28):
        shown = datetime.datetime.strptime(want.text[9][column - 1:column + 7], "%H:%M:%S")
        want = want.replaced(10, column, (shown + shift).strftime("%H:%M:%S"))
    return with_clock(want, start.strftime("%H:%M"))


def press_early_in_a_second(session, keys, not_before=None):
    """Types `keys` when the program's clock is 0.1 to 0.5 s into a second
    (and at `not_before` or later), so that the program reads them within
    the second it was typed in."""
    while True:
        now = session.clock()
        if (not_before is None or now >= not_before) and 0.1 <= now.microsecond / 1e6 <= 0.5:
            session.keys(*keys)
            return now.replace(microsecond=0)
        time.sleep(0.02)


def whole_screens(emulator, binary):
    """The banner, the overview before and after W and after a change of
    minute, the stopwatch open, 13 seconds on and stopped at 14, and the
    overview after it closes: each screen exactly as its fixture, every
    glyph, its colour and (where the emulator tells) the black background
    of every cell, blanks included."""
    with harness.session(emulator, binary, harness.local_time(1996, 2, 5, 10, 14, 50)) as session:
        session.launch()
        screen_on(session, fixture("title_banner"), "the title banner")
        overview_on_screen(session, "overview_workday_1_3", clock="10:14")
        session.keys("W")
        overview_on_screen(session, "overview_weekend_1_3", clock="10:14")
        session.keys("w")
        overview_on_screen(session, "overview_workday_1_3", clock="10:14")
        overview_on_screen(session, "overview_workday_1_3", clock="10:15")

        start = press_early_in_a_second(session, ["S"])
        screen_on(session, stopwatch_at("stopwatch_open", start), "the stopwatch just opened")
        screen_on(session, stopwatch_at("stopwatch_13s", start), "the stopwatch at 13 s")
        press_early_in_a_second(session, ["x"], start + datetime.timedelta(seconds=14))
        screen_on(session, stopwatch_at("stopwatch_stopped", start), "the stopwatch stopped")
        session.keys("x")
        overview_on_screen(session, "overview_workday_1_3", clock=start.strftime("%H:%M"))
        session.escape()
        check(session.exit_status() == 0, "Esc: exit status %s, not 0"
              % session.exit_status())


CASES = {"overview": case_overview, "minute": case_minute, "typed_ahead": case_typed_ahead,
         "keys": case_keys, "stopwatch": case_stopwatch, "no_color": case_no_color}

for _emulator in harness.EMULATORS:
    CASES["whole_screens_" + _emulator] = (
        lambda binary, emulator=_emulator: whole_screens(emulator, binary))

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
