#!/usr/bin/env python3
"""Checks the physical levels of the sources.

A unit is a header with its source (src/a/b.h with src/a/b.cpp, and any
src/a/b*.cpp that includes b.h first, such as the console's video.cpp for
console.h, is read with it). Our own headers are recognised however they are
included: beside the including file, from src/, or in angle brackets. The
check fails when:
  - a unit includes, directly or round a longer circle, a unit that includes it;
  - a library's headers appear outside the folder that owns it (quoted or in
    angle brackets): curses in src/console/; cups and libpaper in
    src/print_server/; cairo, fontconfig, freetype and qpdf in src/pdf/;
  - two of src/console/, src/print_server/ and src/pdf/ include each other:
    each stands on the floors below it only;
  - a platform folder (text, files, paper, console, print_server, pdf,
    process)
    includes a stage or the run;
  - a stage includes one that stands above it: the run's shared state
    (run) stands below the layout, the layout below the pagination, the
    pagination below the printing;
  - a stage or the run's shared state (run, layout, pagination, printing)
    includes the program's sequence on top of them (program).
It prints each fault and the units' levels, lowest first.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
src = root / "src"
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
platform = {"text", "files", "paper", "console", "print_server", "pdf", "process"}
# The stages from the bottom up: each may use those below it only.
stage_order = ["run", "layout", "pagination", "printing"]
stages = set(stage_order)
top = "program"
# Which folder alone may include each library's headers.
libraries = [
    (r"(n?cursesw?/|n?curses|ncursesw|term\.h|termcap\.h|panel\.h|menu\.h|form\.h)", "console"),
    (r"(cups/|paper\.h)", "print_server"),
    (r"(cairo|fontconfig/|ft2build\.h|freetype|qpdf/)", "pdf"),
]
apart = {"console", "print_server", "pdf"}
faults = []


def unit_of(path):
    rel = path.relative_to(src).with_suffix("")
    return str(rel)


def our_header(path, kind, name):
    """The unit a header of ours belongs to, or None for a system header.
    A quoted name is looked for beside the including file, then under src/;
    a name in angle brackets under src/ (the include path is src/)."""
    places = [path.parent, src] if kind == '"' else [src]
    for place in places:
        candidate = (place / name).resolve()
        if candidate.is_file() and src in candidate.parents:
            return unit_of(candidate)
    return None


# Every file's includes, and which unit each file belongs to.
units = {}
system_includes = {}
files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
for path in files:
    text = path.read_text(encoding="utf-8")
    found = include.findall(text)
    unit = unit_of(path)
    if path.suffix == ".cpp":
        own = [our_header(path, kind, name) for kind, name in found if kind == '"']
        # A source that implements another header of its folder first.
        if own and own[0] and not (src / (unit + ".h")).exists():
            if pathlib.Path(own[0]).parent == pathlib.Path(unit).parent:
                unit = own[0]
    units.setdefault(unit, set())
    for kind, name in found:
        target = our_header(path, kind, name)
        if target is None:
            system_includes.setdefault(path, []).append(name)
        elif target != unit:
            units[unit].add(target)

folder = lambda unit: unit.split("/")[0]

for path, names in system_includes.items():
    where = path.relative_to(src).parts[0]
    for name in names:
        for pattern, owner in libraries:
            if re.match(pattern, name) and where != owner:
                faults.append(f"{path.relative_to(root)} includes <{name}> outside src/{owner}/")

for unit, targets in sorted(units.items()):
    for target in sorted(targets):
        a, b = folder(unit), folder(target)
        if a != b and a in apart and b in apart:
            faults.append(f"{unit} includes {target}: {a} and {b} stay apart")
        if a in platform and (b in stages or b == top):
            faults.append(f"{unit} includes {target}: the platform does not use the stages")
        if a in stages and b == top:
            faults.append(f"{unit} includes {target}: only the program's top uses the program")
        if a in stages and b in stages and stage_order.index(a) < stage_order.index(b):
            faults.append(f"{unit} includes {target}: {a} stands below {b}")

# Circles: a depth-first walk that reports each back edge's loop.
state = {}
stack = []
def visit(unit):
    state[unit] = "open"
    stack.append(unit)
    for target in sorted(units.get(unit, ())):
        if target not in units:
            continue
        if state.get(target) == "open":
            loop = stack[stack.index(target):] + [target]
            faults.append("circle: " + " -> ".join(loop))
        elif target not in state:
            visit(target)
    stack.pop()
    state[unit] = "done"

for unit in sorted(units):
    if unit not in state:
        visit(unit)

if faults:
    print("\n".join(faults))
    sys.exit(1)

# Levels: 1 for a unit that includes none of ours, else one above the highest it uses.
level = {}
def level_of(unit):
    if unit not in level:
        below = [level_of(t) for t in units[unit] if t in units]
        level[unit] = 1 + max(below, default=0)
    return level[unit]
for unit in units:
    level_of(unit)
for unit in sorted(units, key=lambda u: (level[u], u)):
    print(f"{level[unit]:2d}  {unit}")
