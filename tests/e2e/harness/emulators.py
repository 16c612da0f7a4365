"""The four emulators by name, for the cases that run in each of them."""

from .pyte_session import PyteSession
from .screen_session import ScreenSession
from .tmux_session import TmuxSession
from .xterm_session import XtermSession

SESSIONS = {"tmux": TmuxSession, "pyte": PyteSession, "screen": ScreenSession,
            "xterm": XtermSession}
EMULATORS = tuple(SESSIONS)


def session(emulator, binary, start, env=None):
    """A session of the program in `emulator`, one of EMULATORS."""
    return SESSIONS[emulator](binary, start, env=env)
