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
    # Curses in the console (read with console.h through video.cpp), cups
    # and libpaper in the print server, cairo, fontconfig and qpdf in the
    # PDF pages, system headers that only look like them, our own form.h
    # beside its source, a header of ours in angle brackets, each stage on
    # the ones below it (the run, the layout, the pagination, the
    # printing), and the program's top on a stage.
    "clean": (0, [
        " 1  paper/paper",
        " 1  text/chars",
        " 2  console/console",
        " 2  files/reader",
        " 2  pdf/sheet",
        " 2  print_server/queue",
        " 3  run/run",
        " 4  layout/form",
        " 5  pagination/pages",
        " 6  printing/side",
        " 7  program/top",
    ]),
    # reader.h includes writer.h, and writer.cpp includes reader.h.
    "two_unit_circle": (1, [
        "circle: files/reader -> files/writer -> files/reader",
    ]),
    # form.h -> pages.cpp's unit -> side.h -> back to form.h in angle
    # brackets; its first two steps go up the stages too.
    "longer_circle": (1, [
        "layout/form includes pagination/pages: layout stands below pagination",
        "pagination/pages includes printing/side: pagination stands below printing",
        "circle: layout/form -> pagination/pages -> printing/side -> layout/form",
    ]),
    "curses_outside_console": (1, [
        "src/layout/form.cpp includes <ncursesw/curses.h> outside src/console/",
        "src/printing/screen.cpp includes <curses.h> outside src/console/",
    ]),
    # Each library outside its folder, the print server's and the PDF's in
    # each other's too.
    "libraries_outside_their_folders": (1, [
        "src/console/box.cpp includes <cairo.h> outside src/pdf/",
        "src/files/size.cpp includes <paper.h> outside src/print_server/",
        "src/pdf/sheet.cpp includes <cups/cups.h> outside src/print_server/",
        "src/print_server/queue.cpp includes <cairo.h> outside src/pdf/",
        "src/print_server/queue.cpp includes <qpdf/QPDF.hh> outside src/pdf/",
        "src/printing/job.cpp includes <cups/cups.h> outside src/print_server/",
    ]),
    # The console, the print server and the PDF pages on one another.
    "platform_folders_apart": (1, [
        "console/screen includes print_server/paper: console and print_server stay apart",
        "pdf/page includes print_server/paper: pdf and print_server stay apart",
        "print_server/job includes console/screen: print_server and console stay apart",
    ]),
    # A platform folder on a stage, on the run and on the program's top.
    "platform_uses_stage": (1, [
        "files/pages includes layout/page_layout: the platform does not use the stages",
        "paper/size includes program/options: the platform does not use the stages",
        "text/words includes run/run_state: the platform does not use the stages",
    ]),
    # Each stage on each one above it: the run on the layout, the
    # pagination and the printing, the layout on the last two, the
    # pagination on the printing.
    "stage_uses_higher_stage": (1, [
        "layout/keys includes pagination/pages: layout stands below pagination",
        "layout/screen includes printing/side: layout stands below printing",
        "pagination/split includes printing/side: pagination stands below printing",
        "run/finish includes layout/form: run stands below layout",
        "run/reset includes pagination/pages: run stands below pagination",
        "run/state includes printing/side: run stands below printing",
    ]),
    # A stage, and the run's shared state, on the program's top.
    "stage_uses_program": (1, [
        "printing/side includes program/options: only the program's top uses the program",
        "run/run_state includes program/options: only the program's top uses the program",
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
