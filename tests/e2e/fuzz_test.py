"""Random typing into the built taktuhr in tmux: a minute of seeded random
bytes (printable, control, UTF-8 and invalid bytes, fragments of escape
sequences, pastes), then the program must still be alive, still draw and
still answer its keys, and Esc must still end it with status 0.

Never typed: the bytes that raise signals (Ctrl-C, Ctrl-Z, Ctrl-\\), the
flow-control bytes Ctrl-Q and Ctrl-S, and any Escape that could read as the
Esc key: one at the end of a write (it would stand alone) or one right
after another (two Escapes are Esc too).

Usage: fuzz_test.py fuzz <path of taktuhr>; `fuzz_test.py --list` names the case.
Environment: TAKTUHR_FUZZ_SEED (default 1996), TAKTUHR_FUZZ_SECONDS (60).
"""

import os
import random
import re
import sys
import time

import harness
from expected import START
from harness import check

ESC = 0x1B
NEVER = {0x03, 0x1A, 0x1C, 0x11, 0x13}
CONTROLS = [b for b in range(0x20) if b not in NEVER and b != ESC] + [0x7F]
KEY_SEQUENCES = [b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1b[H", b"\x1b[F",
                 b"\x1b[2~", b"\x1b[3~", b"\x1b[5~", b"\x1b[6~", b"\x1bOP",
                 b"\x1bOQ", b"\x1b[15~", b"\x1b[24~", b"\x1b[1;5A", b"\x1b[Z",
                 b"\x1bOA", b"\x1b[1;3D"]
LEGENDS = (" <W> = Wochenende, <Space> = nächste Seite, <S> = Stoppuhr, <Esc> = Abbruch",
           " <W> = Werktag, <Space> = nächste Seite, <S> = Stoppuhr, <Esc> = Abbruch")


def piece(rng):
    """One random fragment of keyboard input."""
    kind = rng.random()
    if kind < 0.30:
        return bytes([rng.choice(b"WwSs  xq1Ee\r")])
    if kind < 0.45:
        return bytes([rng.randrange(0x20, 0x7F)])
    if kind < 0.55:
        return bytes([rng.choice(CONTROLS)])
    if kind < 0.62:
        return bytes([rng.randrange(0x80, 0x100)])
    if kind < 0.67:
        return rng.choice("äöüß€→😀").encode()
    if kind < 0.77:
        return rng.choice(KEY_SEQUENCES)
    if kind < 0.83:  # Alt+key
        return bytes([ESC, rng.randrange(0x20, 0x7F)])
    if kind < 0.90:  # a CSI with random parameters, cut or whole
        params = "".join(rng.choice("0123456789;:<=>?") for _ in range(rng.randrange(0, 8)))
        final = rng.choice(["", chr(rng.randrange(0x40, 0x7F))])
        return ("\x1b[" + params + final).encode()
    if kind < 0.93:  # SS3, OSC, DCS fragments and mouse reports
        return rng.choice([b"\x1bO", b"\x1b]0;Titel\x07", b"\x1b]52;c;", b"\x1bP1$r",
                           b"\x1b\\", b"\x1b[M" + bytes(rng.randrange(32, 128) for _ in range(3)),
                           b"\x1b[<0;12;7M", b"\x1b[<0;12;7m"])
    if kind < 0.96:  # a whole bracketed paste
        body = bytes(rng.randrange(0x20, 0x7F) for _ in range(rng.randrange(0, 40)))
        return b"\x1b[200~" + body + b"\x1b[201~"
    # an overlong sequence
    return b"\x1b[" + b"1;" * rng.randrange(20, 60) + b"m"


def chunk(rng):
    """The bytes of one write: never an Escape after an Escape, never one at
    the end."""
    data = b"".join(piece(rng) for _ in range(rng.randrange(1, 7)))
    data = re.sub(rb"\x1b+", b"\x1b", data)
    if data.endswith(b"\x1b"):
        data += bytes([rng.randrange(0x20, 0x7F)])
    assert not NEVER.intersection(data)
    return data


def is_overview(screen):
    return (screen.row(25).rstrip() in LEGENDS
            and screen.row(1).startswith(" Mo 05.02.96 │")
            and re.match(r"  \d\d:\d\d Uhr  │", screen.row(2)) is not None
            and screen.row(3).startswith("─────────────┼"))


def case_fuzz(binary):
    seed = int(os.environ.get("TAKTUHR_FUZZ_SEED", "1996"))
    seconds = float(os.environ.get("TAKTUHR_FUZZ_SECONDS", "60"))
    rng = random.Random(seed)
    recent = []

    def failed(what):
        return "%s (seed %d); last writes:\n%s" % (
            what, seed, "\n".join(repr(c) for c in recent[-10:]))

    with harness.TmuxSession(binary, START) as session:
        session.launch()
        session.wait_for(is_overview, "the overview")
        end = time.monotonic() + seconds
        next_check = time.monotonic() + 1
        while time.monotonic() < end:
            data = chunk(rng)
            recent.append(data)
            session.raw(data)
            # Mostly fast typing; now and then a pause long enough for a cut
            # sequence to be given up.
            time.sleep(rng.choice([0, 0.002, 0.01, 0.02, 0.08]))
            if time.monotonic() > next_check:
                check(session.running(), failed("the program ended, status %s"
                                                 % (None if session.running()
                                                    else session.read("status"))))
                next_check = time.monotonic() + 1

        # Whatever the typing left open: a sequence waiting for its end is
        # given up after a pause; then a few keys without a command bring a
        # stopwatch, running or stopped, back to the overview.
        time.sleep(0.5)
        for _ in range(4):
            session.keys("x")
            time.sleep(0.3)
        screen = session.wait_for(is_overview, failed("the overview after the typing"))

        # The overview still answers W, both ways.
        for _ in range(2):
            legend = screen.row(25).rstrip()
            session.keys("W")
            screen = session.wait_for(
                lambda s, legend=legend: is_overview(s) and s.row(25).rstrip() != legend,
                failed("the overview after W"))

        # The stopwatch still opens, and its running time moves.
        session.keys("S")
        first = session.wait_for_text("Sekunden)", failed("the stopwatch"))
        running = first.piece(39, 10, 8)
        session.wait_for(lambda s: s.piece(39, 10, 8) != running,
                         failed("the stopwatch's running time to move"))
        session.keys("x")
        session.wait_for_text(" <Taste> = Schließen ", failed("the stopped stopwatch"))
        session.keys("x")
        session.wait_for(is_overview, failed("the overview after the stopwatch"))

        session.escape()
        status = session.exit_status()
        check(status == 0, failed("Esc: exit status %s, not 0" % status))
        check(session.stty_after() == session.stty_before,
              failed("terminal mode not restored"))
        check(session.pane_flags() == session.flags_before,
              failed("pane modes not restored"))


CASES = {"fuzz": case_fuzz}

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
