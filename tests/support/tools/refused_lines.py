#!/usr/bin/python3
"""Runs one check over a fixture and holds its answer to the lines the fixture marks.

Usage: refused_lines.py CHECK FIXTURE [FILE...]

A fixture marks each line the check must refuse with a trailing `// refused` (in a file whose
comments take whole lines, as sanitizer suppressions, a comment line `# refused` marks every entry
after it, up to a comment line `# accepted`); the check runs over the fixture (and any FILE it
needs beside it, such as a component the fixture uses, or its options) and must report exactly
those lines of the fixture: none missing, none more, and it must fail when the fixture marks any
and pass when it marks none. Prints the check's output and, where the answer
differs, the lines missed and those refused beyond the marks.
"""
import pathlib
import re
import subprocess
import sys

MARK = re.compile(r"\S.*//\s*refused\s*$")
SECTION = re.compile(r"#\s*(refused|accepted)\s*")


def marked_lines(lines):
    """The numbers of the lines the fixture marks as refused."""
    marked, refusing = set(), False
    for n, line in enumerate(lines, 1):
        text = line.strip()
        if section := SECTION.fullmatch(text):
            refusing = section.group(1) == "refused"
        elif MARK.search(line) or (refusing and text and not text.startswith("#")):
            marked.add(n)
    return marked


def main(argv) -> int:
    if len(argv) < 2:
        print(__doc__)
        return 2
    check, fixture, *others = argv
    fixture = pathlib.Path(fixture).resolve()
    lines = fixture.read_text(encoding="utf-8").splitlines()
    marked = marked_lines(lines)
    run = subprocess.run([check, *others, str(fixture)], capture_output=True, text=True)
    print(run.stdout, end="")
    print(run.stderr, end="", file=sys.stderr)
    reported = set()
    for line in run.stdout.splitlines():
        m = re.match(r"(.+?):(\d+): ", line)
        if m and pathlib.Path(m.group(1)).name == fixture.name:
            reported.add(int(m.group(2)))
    fine = True
    if run.returncode != (1 if marked else 0):
        print(f"{fixture.name}: the check exited with {run.returncode}, "
              f"expected {1 if marked else 0}")
        fine = False
    if marked - reported:
        print(f"{fixture.name}: not refused, though marked: {sorted(marked - reported)}")
        fine = False
    if reported - marked:
        print(f"{fixture.name}: refused, though not marked: {sorted(reported - marked)}")
        fine = False
    return 0 if fine else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
