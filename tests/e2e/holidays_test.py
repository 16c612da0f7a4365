"""End-to-end test of the kind of day on a holiday: the built taktuhr in
tmux, started on a workday's clock with --at on Christmas Day 1996, a
Wednesday, shows the weekend schedule and offers the workday in its legend;
W switches to the workday schedule.

Usage: holidays_test.py <case> <path of taktuhr>; the cases are in CASES
(`holidays_test.py --list` names them, one a line).
"""

import re
import sys

import harness
from expected import START, shows, with_clock, with_highlight
from harness import check, fixture

WEEKEND_ROW_1 = " Mi 25.12.96 │ 00:00  │ 05:00  │ 21:00  │"
WORKDAY_ROW_1 = (" Mi 25.12.96 │ 00:00  │ 02:00  │ 05:00  │ 09:00  │ 12:00  │ 18:00  │"
                 " 21:00  │")


def christmas_overview(clock):
    """The weekend overview on 25 December 1996 at `clock` ("10:0x"), in
    Freizeit (05:00 to 21:00): the Saturday fixture with the day's header
    and its highlight moved from Mondschein to Freizeit."""
    want = fixture("overview_weekend").replaced(1, 2, "Mi 25.12.96")
    return with_highlight(with_clock(want, clock), 3, 2)


def case_holiday_overview(binary):
    with harness.TmuxSession(binary, START, args=("--at", "25.12.1996 10:00")) as session:
        session.launch()

        def on_christmas(screen):
            clock = screen.piece(3, 2, 5)
            return (re.fullmatch(r"10:0\d", clock) is not None
                    and shows(session, screen, christmas_overview(clock)))
        try:
            screen = session.wait_for(on_christmas, "the weekend overview of 25.12.96")
        except harness.Failure as failure:
            shown = session.screen()
            raise harness.Failure("row 1 |%s|, legend |%s|: %s"
                                  % (shown.row(1), shown.row(25), failure))
        check(screen.row(1).rstrip() == WEEKEND_ROW_1, "row 1: |%s|" % screen.row(1))
        check(screen.row(25).startswith(" <W> = Werktag,"), "legend: |%s|" % screen.row(25))

        session.keys("W")
        screen = session.wait_for(lambda s: s.row(1).rstrip() == WORKDAY_ROW_1,
                                  "the workday schedule after W")
        check(screen.row(25).startswith(" <W> = Wochenende,"), "legend: |%s|" % screen.row(25))
        session.escape()
        check(session.exit_status() == 0, "Esc: exit status %s, not 0" % session.exit_status())


CASES = {"holiday_overview": case_holiday_overview}

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
