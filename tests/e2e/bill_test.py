"""End-to-end tests of --bill as the shell runs it: rows that come out
while the input is still coming (a slow pipe), and the messages about the
input, its name as the user gave it and the reason in German.

Usage: bill_test.py <case> <path of taktuhr>; the cases are in CASES
(`bill_test.py --list` names them, one a line).
"""

import os
import shutil
import select
import subprocess
import sys
import tempfile

import harness
from harness import check
from harness.environment import ZONE

HEADER = b"Beginn;Dauer;Zone\n"
CALLS = [b"05.02.1996 10:30;60;City\n", b"05.02.1996 11:00;183;Fern\n",
         b"kein Datum;60;City\n", b"06.02.1996 09:00;90;Region 50\n"]
# Far more than a row needs; only a program that waits for the end of its
# input misses it.
PATIENCE = 10.0


def environment(lang="C.UTF-8"):
    return {"PATH": "/usr/bin:/bin", "LANG": lang, "TZ": ZONE}


def read_line(stream, what, end=b"\n"):
    """From `stream` up to `end`, within PATIENCE seconds."""
    data = b""
    while not data.endswith(end):
        ready, _, _ = select.select([stream], [], [], PATIENCE)
        check(ready, "no %s within %s s; so far %r" % (what, PATIENCE, data))
        byte = os.read(stream.fileno(), 1)
        check(byte, "the output ended before %s; so far %r" % (what, data))
        data += byte
    return data


def slow_pipe(binary, options, row_of, row_end=b"\n"):
    """Writes a line, reads what it gives before writing the next; the
    input stays open throughout."""
    process = subprocess.Popen([binary, "--bill", *options], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=environment())
    try:
        process.stdin.write(HEADER)
        process.stdin.flush()
        first = read_line(process.stdout, "header")
        for call in CALLS:
            process.stdin.write(call)
            process.stdin.flush()
            if call.startswith(b"kein"):
                message = read_line(process.stderr, "message of the refused line")
                check(b"Zeile 4: Beginn" in message, "message %r" % message)
            else:
                row = read_line(process.stdout, "row of %r" % call, row_end)
                check(row_of(call, first, row), "row %r for %r" % (row, call))
                first = None
        process.stdin.close()
        rest = process.stdout.read()
        check(process.wait(timeout=PATIENCE) == 2, "exit status %s" % process.returncode)
        return rest
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def case_slow_pipe_csv(binary):
    def row_of(call, header, row):
        return header in (None, b"Beginn;Dauer;Zone;Einheiten;DM\n") and \
            row.startswith(call.rstrip(b"\n") + b";")
    rest = slow_pipe(binary, ["--csv"], row_of)
    check(rest == b"", "after the last row %r" % rest)


def case_slow_pipe_json(binary):
    def row_of(call, header, row):
        start = call.split(b";")[0].replace(b" ", b"T")
        day, month, year = start[:10].split(b".")
        iso = b"%s-%s-%s%s" % (year, month, day, start[10:])
        return header in (None, b'{"gespraeche": [\n') and iso in row
    # Each row of JSON whole with its line end; the comma between two rows
    # comes with the later one.
    rest = slow_pipe(binary, ["--json"], lambda call, header, row: row_of(call, header, row) and
                     row.endswith(b"}}\n") and row.startswith(b"{" if header else b","))
    check(b'"abgewiesen": 1' in rest.replace(b'"abgewiesen":1', b'"abgewiesen": 1'),
          "the totals %r" % rest)


def run(binary, args, lang="C.UTF-8", stdin=subprocess.DEVNULL):
    done = subprocess.run([binary, *args], stdin=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=environment(lang))
    return done.returncode, done.stderr


def case_messages_about_the_input(binary):
    directory = tempfile.mkdtemp(prefix="taktuhr-e2e-")
    try:
        check_messages(binary, directory)
    finally:
        shutil.rmtree(directory)


def check_messages(binary, directory):
    name = os.path.join(directory, "\x1b[31mX\x9b\x7f\tÖ")
    os.mkdir(name)
    shown = directory.encode() + b"/\\e[31mX\\xc2\\x9b\\x7f\\t"
    cases = [
        # a directory, named with ESC, C1, DEL, TAB and a letter
        (["--bill", name], "C.UTF-8", b'"%s%s" ist ein Verzeichnis' % (shown, "Ö".encode())),
        # in ASCII every byte from 0x80 escaped, not spelt "Oe"
        (["--bill", name], "C", b'"%s\\xc3\\x96" ist ein Verzeichnis' % shown),
    ]
    empty = os.path.join(directory, "leer\x1b.csv")
    open(empty, "w").close()
    cases.append((["--bill", empty], "C.UTF-8", b'"%s/leer\\e.csv" ist leer' % directory.encode()))
    for args, lang, expected in cases:
        status, errors = run(binary, args, lang)
        check(status == 2, "%r: exit status %s" % (args, status))
        check(expected in errors and b"\x1b" not in errors and b"\x9b" not in errors,
              "%r under %s: %r" % (args, lang, errors))
    # Standard input closed: the reason in German, no number.
    done = subprocess.run("exec %s --bill <&-" % binary, shell=True, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=environment())
    check(done.returncode == 2 and done.stderr == b"taktuhr: Die Standardeingabe ist geschlossen\n",
          "closed standard input: %s %r" % (done.returncode, done.stderr))
    # A full disk: the reason after the sentence.
    if os.path.exists("/dev/full"):
        with open(empty, "w") as f:
            f.write("Beginn;Dauer;Zone\n05.02.1996 10:30;60;City\n")
        with open("/dev/full", "w") as full:
            done = subprocess.run([binary, "--bill", empty], stdout=full, stderr=subprocess.PIPE,
                                  env=environment())
        check(done.returncode == 1 and done.stderr ==
              "taktuhr: Die Ausgabe konnte nicht geschrieben werden: kein Platz mehr auf dem Gerät.\n"
              .encode(), "a full disk: %s %r" % (done.returncode, done.stderr))


CASES = {
    "bill_slow_pipe_csv": case_slow_pipe_csv,
    "bill_slow_pipe_json": case_slow_pipe_json,
    "bill_messages_about_the_input": case_messages_about_the_input,
}

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
