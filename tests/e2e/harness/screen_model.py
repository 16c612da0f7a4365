"""What a terminal shows, cell by cell: the glyph, the foreground colour,
bold and the background colour of each, read from text with SGR sequences
(tmux's and xterm's captures) or filled in by a session that reads its
emulator's cells itself (pyte).
"""

import re

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|.)")


class Cell:
    __slots__ = ("char", "fg", "bold", "bg")

    def __init__(self, char, fg, bold, bg=None):
        self.char, self.fg, self.bold, self.bg = char, fg, bold, bg


def _apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] or [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state["fg"], state["bold"], state["bg"] = None, False, None
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif 30 <= code <= 37:
            state["fg"] = code - 30
        elif 90 <= code <= 97:
            state["fg"] = code - 90 + 8
        elif code == 39:
            state["fg"] = None
        elif 40 <= code <= 47:
            state["bg"] = code - 40
        elif 100 <= code <= 107:
            state["bg"] = code - 100 + 8
        elif code == 49:
            state["bg"] = None
        elif code in (38, 48) and i + 1 < len(codes):
            key = "fg" if code == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                state[key] = codes[i + 2]
                i += 2
            elif codes[i + 1] == 2:
                state[key] = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


class Screen:
    """A capture of the pane with the colours of every cell.

    Colours are terminal colour numbers: 0 to 15 for the sixteen ANSI
    colours (SGR 30-37 and 90-97, or 38;5;n), None for the default.
    """

    def __init__(self, lines, width=80):
        self.rows = []
        state = {"fg": None, "bold": False, "bg": None}
        for line in lines:
            cells = []
            pos = 0
            while pos < len(line):
                match = SGR.match(line, pos)
                if match:
                    _apply_sgr(match.group(1), state)
                    pos = match.end()
                    continue
                match = OTHER_ESCAPE.match(line, pos)
                if match:
                    pos = match.end()
                    continue
                cells.append(Cell(line[pos], state["fg"], state["bold"], state["bg"]))
                pos += 1
            while len(cells) < width:
                cells.append(Cell(" ", None, False))
            self.rows.append(cells)

    def row(self, number):
        """Row `number` (1-based) as text."""
        return "".join(c.char for c in self.rows[number - 1])

    def text(self):
        return "\n".join(self.row(n) for n in range(1, len(self.rows) + 1))

    def lines(self):
        return [self.row(n).rstrip() for n in range(1, len(self.rows) + 1)]

    def cell(self, column, row):
        return self.rows[row - 1][column - 1]

    def piece(self, column, row, length):
        return self.row(row)[column - 1:column - 1 + length]

    def colour_row(self, number, blanks=True):
        """Row `number` as the PC colour of each cell, written as in the
        fixtures ("." for 7, else the hex digit; "?" for the terminal's
        default colour); with `blanks` false, a blank shows as " "."""
        out = ""
        for cell in self.rows[number - 1]:
            if not blanks and cell.char == " ":
                out += " "
            elif isinstance(cell.fg, int) and 0 <= cell.fg < 16:
                pc = PC_OF_ANSI[cell.fg & 7] + (cell.fg & 8)
                out += "." if pc == 7 else "%X" % pc
            else:
                out += "?"
        return out

    def dump(self):
        return "\n".join("%2d|%s|" % (n, self.row(n))
                         for n in range(1, len(self.rows) + 1))


# The PC colour of each ANSI colour (blue is ANSI 4 but PC 1).
PC_OF_ANSI = (0, 4, 2, 6, 1, 5, 3, 7)
