"""Runs the built taktuhr in a real terminal emulator for the end-to-end tests.

Four emulators: tmux; pyte (whose reading of SGR is the Linux console's)
fed the program's bytes from a pseudo-terminal; GNU screen without
background colour erase as the program's terminal, whose own output pyte
reads in turn; and xterm on a private Xvfb server, whose print of its
screen tells every cell's colours. A session runs the program once in one
of them at a chosen local time in Europe/Berlin through libfaketime, types
keys and reads the screen with every cell's colours.

Everything waits by polling with a generous deadline; nothing sleeps for a
fixed time to let the program catch up.

A script imports this package alone; its modules, by job:
  environment     the program's clock, preload, sanitizer reports, deadlines
  session         what the sessions of every emulator share; stable_screen
  tmux_session, pyte_session, screen_session, xterm_session
                  a session in each emulator; emulators names them
  screen_model    a captured screen cell by cell, and its SGR reader
  fixtures        the expected screens of screens/testdata/ and the diff
  cases           Failure, check, and run_cases for a script's CASES
"""

from .cases import Failure, check, run_cases
from .emulators import EMULATORS, session
from .environment import (DEADLINE, POLL, ZONE, faketime_offset, local_time, preload_for,
                          sanitizer_env, sanitizer_reports)
from .fixtures import Fixture, fixture, screen_differences
from .pyte_session import PyteSession
from .screen_model import Cell, Screen
from .screen_session import ScreenSession
from .session import stable_screen
from .tmux_session import TmuxSession
from .xterm_session import XtermSession
