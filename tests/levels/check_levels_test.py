#!/usr/bin/env python3
"""Runs check_levels.py on small source trees with known faults.

  check_levels_test.py [TREE]...

Each folder under fixtures/ is a tree with a src/ of a few empty units. The
clean one breaks no rule: it passes and lists its levels. Every other one
holds one kind of fault, and the check must fail naming exactly those
faults. Checks the trees named, else every one; prints what differs for
each, exits 1 when anything does.
"""
import pathlib
import subprocess
import sys

here = pathlib.Path(__file__).resolve().parent
checker = here / "check_levels.py"
fixtures = here / "fixtures"

# Each tree: the check's exit status and its whole output.
expected = {
    # Curses in the console (read with console.h through video.cpp), the
    # printer's libraries in the printer, system headers that only look like
    # them, our own form.h beside its source and a header of ours in angle
    # brackets.
    "clean": (0, [
        " 1  printer/sheet",
        " 1  text/chars",
        " 2  console/console",
        " 2  files/reader",
        " 3  layout/form",
        " 4  run/run",
    ]),
    # reader.h includes writer.h, and writer.cpp includes reader.h.
    "two_unit_circle": (1, [
        "circle: files/reader -> files/writer -> files/reader",
    ]),
    # form.h -> pages.cpp's unit -> side.h -> back to form.h in angle brackets.
    "longer_circle": (1, [
        "circle: layout/form -> pagination/pages -> printing/side -> layout/form",
    ]),
    "curses_outside_console": (1, [
        "src/layout/form.cpp includes <ncursesw/curses.h> outside src/console/",
        "src/printing/screen.cpp includes <curses.h> outside src/console/",
    ]),
    "printer_libraries_outside_printer": (1, [
        "src/console/box.cpp includes <cairo.h> outside src/printer/",
        "src/files/size.cpp includes <paper.h> outside src/printer/",
        "src/printing/job.cpp includes <cups/cups.h> outside src/printer/",
    ]),
    # Each way round.
    "console_and_printer": (1, [
        "console/screen includes printer/paper: console and printer stay apart",
        "printer/job includes console/screen: console and printer stay apart",
    ]),
    # A platform folder on a stage, and one on the run.
    "platform_uses_stage": (1, [
        "files/pages includes layout/page_layout: the platform does not use the stages",
        "text/words includes run/run_state: the platform does not use the stages",
    ]),
}

faults = []
trees = sys.argv[1:] or sorted(p.name for p in fixtures.iterdir() if p.is_dir())
for name in trees:
    if name not in expected:
        faults.append(f"{name}: no such tree in this test's table")
        continue
    status, lines = expected[name]
    run = subprocess.run([sys.executable, str(checker), str(fixtures / name)],
                         capture_output=True, text=True)
    said = run.stdout.splitlines()
    if run.returncode != status or said != lines or run.stderr:
        faults.append(f"{name}: exit {run.returncode}, expected {status}\n"
                      + "  said:\n" + "".join(f"    {line}\n" for line in said)
                      + "  expected:\n" + "".join(f"    {line}\n" for line in lines)
                      + (f"  errors:\n{run.stderr}" if run.stderr else ""))
    else:
        print(f"{name}: as expected")

if faults:
    print("\n".join(faults))
    sys.exit(1)
