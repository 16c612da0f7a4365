"""The expected whole screens of screens/testdata/, which the screen tests
compare with too, and the report of where a captured Screen differs from
one: glyphs, colours and the black background of every cell.
"""

import os

# The fixtures of the source tree that holds this file, when CMake names
# none (a script run by hand).
SOURCE_FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "..", "..", "screens", "testdata")


class Fixture:
    """An expected whole screen: 25 rows of 80 glyphs and 25 rows of 80
    colour characters, as screens/testdata/ keeps them."""

    def __init__(self, text, colours):
        self.text, self.colours = list(text), list(colours)

    def replaced(self, row, column, new):
        """A copy with the glyphs from (column, row) on replaced by `new`."""
        text = list(self.text)
        line = text[row - 1]
        text[row - 1] = line[:column - 1] + new + line[column - 1 + len(new):]
        return Fixture(text, self.colours)

    def recoloured(self, row, column, new):
        colours = list(self.colours)
        line = colours[row - 1]
        colours[row - 1] = line[:column - 1] + new + line[column - 1 + len(new):]
        return Fixture(self.text, colours)


def fixture(name):
    """The whole-screen fixture `name` of screens/testdata/, found through
    TAKTUHR_FIXTURES, which CMake sets."""
    directory = os.environ.get("TAKTUHR_FIXTURES") or SOURCE_FIXTURES
    text, colours = [], []
    with open(os.path.join(directory, name + ".txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            line = line.rstrip("\n")
            text.append(line[:80])
            colours.append(line[83:163])
    return Fixture(text, colours)


def screen_differences(screen, want, blank_colours=True):
    """Where `screen` differs from the Fixture `want`, row by row, glyphs,
    colours and the black background; empty when it shows exactly that."""
    report = []
    for n in range(1, 26):
        got_text, want_text = screen.row(n), want.text[n - 1]
        if got_text != want_text:
            report.append("row %d\n  got:  |%s|\n  want: |%s|" % (n, got_text, want_text))
            continue
        got = screen.colour_row(n, blank_colours)
        expected = "".join(c if blank_colours or t != " " else " "
                           for c, t in zip(want.colours[n - 1], want_text))
        if got != expected:
            report.append("row %d colours\n  got:  |%s|\n  want: |%s|" % (n, got, expected))
        if blank_colours:
            holes = [c for c, cell in enumerate(screen.rows[n - 1], 1) if cell.bg != 0]
            if holes:
                report.append("row %d: no black background in columns %s"
                              % (n, ",".join(map(str, holes))))
    return "\n".join(report)
