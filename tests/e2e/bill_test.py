"""End-to-end tests of --bill as the shell runs it: rows that come out
while the input is still coming (a slow pipe), with each line end the
input uses; the messages about the input, its name as the user gave it and
the reason in German; input that can never be priced, which ends the bill
at once; and the reason of every answer that could not be written.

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


def slow_pipe(binary, options, row_of, row_end=b"\n", header=HEADER, line_end=b"\n",
              header_first=True):
    """Writes a line, reads what it gives before writing the next; the
    input stays open throughout. The calls end with `line_end`; where the
    header's line end is known only from the byte after it (a CR alone),
    its answer comes with the first call's (not `header_first`)."""
    process = subprocess.Popen([binary, "--bill", *options], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=environment())
    try:
        process.stdin.write(header)
        process.stdin.flush()
        first = read_line(process.stdout, "header", row_end) if header_first else None
        for call in CALLS:
            call = call.replace(b"\n", line_end)
            process.stdin.write(call)
            process.stdin.flush()
            if first is None and not header_first:
                first = read_line(process.stdout, "header", row_end)
            if call.startswith(b"kein"):
                message = read_line(process.stderr, "message of the refused line")
                check(b"Zeile 4: Beginn" in message, "message %r" % message)
            else:
                row = read_line(process.stdout, "row of %r" % call, row_end)
                check(row_of(call, first, row), "row %r for %r" % (row, call))
                first = None
                header_first = True
        process.stdin.close()
        rest = process.stdout.read()
        check(process.wait(timeout=PATIENCE) == 2, "exit status %s" % process.returncode)
        return rest
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


# The CSV answers of a slow pipe, by the line ends of the input: (header
# written, line end of header and calls, header answered, whether the
# header is answered before the first call comes).
SLOW_CSV = {
    "bill_slow_pipe_csv": (HEADER, b"\n", b"Beginn;Dauer;Zone;Einheiten;DM\n", True),
    # A quote inside an unquoted header field is text, as everywhere: the
    # header ends at its CRLF, which the rows keep, and each row comes at once.
    "bill_slow_pipe_crlf_quote_in_header": (
        b'Beginn;Dauer;Zone;No"tiz\r\n', b"\r\n",
        b'Beginn;Dauer;Zone;"No""tiz";Einheiten;DM\r\n', True),
    # Lines that end at a CR alone come out at once, with their CR; the
    # header's end is known only from the byte after it.
    "bill_slow_pipe_cr": (b"Beginn;Dauer;Zone\r", b"\r", b"Beginn;Dauer;Zone;Einheiten;DM\r",
                          False),
}


def slow_pipe_csv(binary, header, line_end, answered, header_first):
    def row_of(call, first, row):
        return first in (None, answered) and row.startswith(call[:-len(line_end)] + b";")
    rest = slow_pipe(binary, ["--csv"], row_of, line_end, header, line_end, header_first)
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
    # A directory on standard input: the same refusal as by its name.
    directory_input = os.open(name, os.O_RDONLY)
    try:
        done = subprocess.run([binary, "--bill"], stdin=directory_input, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=environment())
    finally:
        os.close(directory_input)
    check(done.returncode == 2 and done.stdout == b"" and
          done.stderr == b"taktuhr: Die Standardeingabe ist ein Verzeichnis, keine Datei\n",
          "a directory on standard input: %s %r" % (done.returncode, done.stderr))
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


def case_input_that_cannot_be_priced_ends_at_once(binary):
    """A header over the record limit: 3 GiB without a line end (a sparse
    file), or /dev/zero by name and on standard input, ends the bill with
    its message as soon as the limit is passed."""
    directory = tempfile.mkdtemp(prefix="taktuhr-e2e-")
    try:
        sparse = os.path.join(directory, "s.csv")
        with open(sparse, "wb") as f:
            f.truncate(3 << 30)
        expected = b", Zeile 1, Kopfzeile: die Zeile ist l\xc3\xa4nger als 1 MiB, die Grenze eines Datensatzes\n"
        for args, stdin, name in ((["--bill", sparse], None, b'"%s"' % sparse.encode()),
                                  (["--bill", "/dev/zero"], None, b'"/dev/zero"'),
                                  (["--bill"], "/dev/zero", b"Die Standardeingabe")):
            source = open(stdin, "rb") if stdin else subprocess.DEVNULL
            try:
                done = subprocess.run([binary, *args], stdin=source, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, env=environment(), timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                check(False, "%r: no end within %s s" % (args, PATIENCE))
            finally:
                if stdin:
                    source.close()
            check(done.returncode == 2 and done.stdout == b"", "%r: status %s, output %r"
                  % (args, done.returncode, done.stdout[:80]))
            # Standard input has no name; its line says "Zeile 1" alone.
            line = b"taktuhr: " + (name + expected if stdin is None else expected[2:])
            check(done.stderr == line, "%r: %r" % (args, done.stderr))
    finally:
        shutil.rmtree(directory)


def case_failed_writes_name_their_reason(binary):
    """Every answer that cannot be written says why: a closed standard
    output and a full disk, for each kind of answer."""
    directory = tempfile.mkdtemp(prefix="taktuhr-e2e-")
    try:
        bill = os.path.join(directory, "r.csv")
        with open(bill, "w") as f:
            f.write("Beginn;Dauer;Zone\n05.02.1996 10:30;60;City\n")
        answers = [["--print", "--at", "05.02.1996 17:55"], ["--call", "5", "--at", "05.02.1996 17:55"],
                   ["--print", "--json", "--at", "05.02.1996 17:55"],
                   ["--cheapest", "5", "--at", "05.02.1996 17:55"], ["--version"], ["--help"],
                   ["--bill", bill], ["--bill", bill, "--json"]]
        reasons = [("closed", b"die Datei ist nicht ge\xc3\xb6ffnet")]
        if os.path.exists("/dev/full"):
            reasons.append(("/dev/full", b"kein Platz mehr auf dem Ger\xc3\xa4t"))
        for args in answers:
            for where, reason in reasons:
                command = [binary, *args]
                if where == "closed":
                    done = subprocess.run(["sh", "-c", 'exec "$@" >&-', "sh", *command],
                                          stderr=subprocess.PIPE, env=environment())
                else:
                    with open(where, "w") as full:
                        done = subprocess.run(command, stdout=full, stderr=subprocess.PIPE,
                                              env=environment())
                check(done.returncode == 1 and done.stderr ==
                      b"taktuhr: Die Ausgabe konnte nicht geschrieben werden: " + reason + b".\n",
                      "%r to %s: %s %r" % (args, where, done.returncode, done.stderr))
    finally:
        shutil.rmtree(directory)


CASES = {
    "bill_slow_pipe_json": case_slow_pipe_json,
    "bill_input_that_cannot_be_priced_ends_at_once": case_input_that_cannot_be_priced_ends_at_once,
    "bill_failed_writes_name_their_reason": case_failed_writes_name_their_reason,
    "bill_messages_about_the_input": case_messages_about_the_input,
}

for _name, _pipe in SLOW_CSV.items():
    CASES[_name] = lambda binary, pipe=_pipe: slow_pipe_csv(binary, *pipe)

if __name__ == "__main__":
    sys.exit(harness.run_cases(CASES, sys.argv))
