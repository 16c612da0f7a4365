"""The program in GNU screen without background colour erase, the screen
session's own output read by pyte (as the Linux console would show it):
what a user of screen sees. The interface is that of PyteSession.
"""

import os
import shlex
import shutil
import subprocess

from .environment import DEADLINE, shell_words
from .pyte_session import PyteSession

# GNU screen as the program's terminal: no background colour erase (its
# default, said here all the same), no status line, no messages of its own.
# Should the harness die, the hangup of its pseudo-terminal ends the session
# and the program, rather than leaving them detached.
SCREENRC = """
autodetach off
startup_message off
deflogin off
defbce off
term screen
hardstatus ignore
vbell off
msgwait 0
defutf8 on
"""

# The program inside screen, recording its exit status.
SCREEN_WRAPPER = r"""
exec 2>/dev/null
env -i TERM="$TERM" {env} {command}
echo $? > {dir}/status.tmp && mv {dir}/status.tmp {dir}/status
"""


class ScreenSession(PyteSession):
    """One run of the program in GNU screen, on pyte."""

    emulator = "screen"

    def __init__(self, binary, start, env=None):
        super().__init__(binary, start, env)
        os.chmod(self.dir, 0o700)  # screen insists on a private socket directory

    def screen_env(self):
        """The environment of screen itself; its outer terminal is the Linux
        console, as pyte reads it."""
        return {"TERM": "linux", "SCREENDIR": self.dir, "HOME": self.dir,
                "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "SHELL": "/bin/sh"}

    def command(self, env):
        with open(self.path("screenrc"), "w") as f:
            f.write(SCREENRC)
        with open(self.path("run.sh"), "w") as f:
            f.write(SCREEN_WRAPPER.format(env=shell_words(env),
                                          command=shlex.quote(self.binary),
                                          dir=shlex.quote(self.dir)))
        argv = [shutil.which("screen"), "-c", self.path("screenrc"),
                "-S", "taktuhr", "sh", self.path("run.sh")]
        return argv, self.screen_env()

    def ended(self, status):
        """The status the wrapper recorded; screen's own when there is none."""
        if not os.path.exists(self.path("status")):
            return "screen %s" % status
        with open(self.path("status")) as f:
            return int(f.read())

    def stop(self):
        subprocess.run([shutil.which("screen"), "-S", "taktuhr", "-X", "quit"],
                       env={"SCREENDIR": self.dir, "HOME": self.dir},
                       capture_output=True, timeout=DEADLINE)
