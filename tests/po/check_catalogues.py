#!/usr/bin/env python3
"""Checks the message catalogues, the program's and its manual page's,
against their sources.

  check_catalogues.py CHECK SOURCE_DIR

CHECK is one of:
  complete  every catalogue of po/LINGUAS passes `msgfmt --check`, and has
            no untranslated and no fuzzy entry;
  covered   the template made now from the sources (scripts/update-po.sh
            --template) holds no message a catalogue lacks, and no catalogue
            holds a message the sources no longer have; po/bifola.pot has
            the same messages; every screen image (a raw string literal
            marked N_) reached the template byte for byte;
  unmarked  no user-visible text in the stages is left outside _(), N_()
            and ngettext() (see unmarked_texts below);
  screens   every translated screen image keeps the shape and the fields of
            the Spanish one (see screen_faults below);
  manual    the manual page's template (man/po/bifola-man.pot) holds the
            messages po4a reads now from the English page, and each
            translation of man/po4a.cfg, brought up to date with it by po4a,
            passes `msgfmt --check` with no untranslated and no fuzzy entry.
Prints every fault, each naming the message and where it is; exits 1 when
there is one.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

STAGES = ["src/program", "src/run", "src/layout", "src/pagination", "src/printing"]
MARKERS = {"_", "N_", "ngettext", "gettext"}
# Calls whose texts no user ever reads: the compiler's.
UNSHOWN = {"static_assert"}
ALLOWED_FILE = pathlib.Path(__file__).resolve().parent / "not_for_translation.txt"


# ---- Catalogues -------------------------------------------------------

def unquote(text):
    """The value of one C-quoted piece of a po file, quotes taken off."""
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b",
               "f": "\f", "v": "\v"}
    return re.sub(r'\\(.)', lambda m: escapes.get(m.group(1), "\\" + m.group(1)), text[1:-1])


def read_po(path):
    """The entries of a po (or pot) file: dicts with msgctxt, msgid,
    msgid_plural, msgstr (a list: one a plural form), flags, references,
    comments (the extracted ones, #.), obsolete. The header is the entry whose msgid is empty."""
    entries = []
    entry = None
    field = None

    def finish():
        if entry is not None and field is not None:
            entries.append(entry)

    for raw in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = raw
        obsolete = line.startswith("#~")
        if obsolete:
            line = line[2:].lstrip()
        if not line.strip():
            continue
        if line.startswith("#") and not obsolete:
            if field is not None:
                finish()
                entry, field = None, None
            if entry is None:
                entry = new_entry()
            if line.startswith("#,"):
                entry["flags"].update(flag.strip() for flag in line[2:].split(","))
            elif line.startswith("#:"):
                entry["references"].extend(line[2:].split())
            elif line.startswith("#."):
                entry["comments"].append(line[2:].strip())
            continue
        keyword = re.match(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(".*")$', line)
        if keyword:
            name, value = keyword.groups()
            if name in ("msgctxt", "msgid") and field not in (None, "msgctxt"):
                finish()
                entry = None
            if entry is None:
                entry = new_entry()
            entry["obsolete"] = entry["obsolete"] or obsolete
            if name.startswith("msgstr"):
                entry["msgstr"].append(unquote(value))
                field = "msgstr"
            else:
                entry[name] = unquote(value)
                field = name
        elif line.startswith('"'):
            if field == "msgstr":
                entry["msgstr"][-1] += unquote(line)
            elif field is not None:
                entry[field] += unquote(line)
    finish()
    return entries


def new_entry():
    return {"msgctxt": None, "msgid": "", "msgid_plural": None, "msgstr": [], "flags": set(),
            "references": [], "comments": [], "obsolete": False}


def messages(entries):
    """The live messages of a catalogue, by (context, msgid), header left out."""
    return {(e["msgctxt"], e["msgid"]): e for e in entries if not e["obsolete"] and e["msgid"]}


def shown(entry):
    """A message named in a fault: where it is and its first line."""
    first = next((line for line in entry["msgid"].split("\n") if re.search("[A-Za-z]", line)), "")
    where = entry["references"][0] if entry["references"] else "?"
    return f"{where}: {first.strip()[:60]!r}"


def languages(source):
    text = (source / "po/LINGUAS").read_text()
    return [word for line in text.splitlines() if not line.startswith("#") for word in line.split()]


def made_template(source, folder):
    path = pathlib.Path(folder) / "bifola.pot"
    subprocess.run([str(source / "scripts/update-po.sh"), "--template", str(path)], check=True)
    return read_po(path)


# ---- complete ---------------------------------------------------------

def check_complete(source):
    faults = []
    for language in languages(source):
        faults += whole_catalogue_faults(source / "po" / f"{language}.po", f"po/{language}.po")
    return faults


def whole_catalogue_faults(po, name):
    """msgfmt --check fails on the catalogue po (called name in the
    faults), or an entry of it is fuzzy or untranslated."""
    faults = []
    result = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", str(po)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        faults.append(f"msgfmt --check {name} fails:\n{result.stderr.strip()}")
    for entry in messages(read_po(po)).values():
        if "fuzzy" in entry["flags"]:
            faults.append(f"{name}: fuzzy: {shown(entry)}")
        elif not entry["msgstr"] or any(not text for text in entry["msgstr"]):
            faults.append(f"{name}: untranslated: {shown(entry)}")
    return faults


# ---- covered ----------------------------------------------------------

RAW_MARKED = re.compile(r'\bN_\(\s*R"([^(\s\\]*)\((.*?)\)\1"', re.S)


def check_covered(source):
    faults = []
    with tempfile.TemporaryDirectory(prefix="bifola-pot.") as folder:
        template = messages(made_template(source, folder))
    for language in languages(source):
        catalogue = messages(read_po(source / "po" / f"{language}.po"))
        for key, entry in template.items():
            if key not in catalogue:
                faults.append(f"po/{language}.po lacks the message of {shown(entry)}")
        for key, entry in catalogue.items():
            if key not in template:
                faults.append(f"po/{language}.po translates a message the sources do not have "
                              f"(scripts/update-po.sh makes it obsolete): {shown(entry)}")
    committed = source / "po/bifola.pot"
    if not committed.is_file() or set(messages(read_po(committed))) != set(template):
        faults.append("po/bifola.pot does not hold the sources' messages: run scripts/update-po.sh")
    # xgettext reads a raw string literal as C's line splicing would: a
    # line ending in a backslash would lose its end in the template.
    msgids = {key[1] for key in template}
    for path in sorted((source / "src").rglob("*.[ch]*")):
        text = path.read_text(encoding="utf-8")
        for match in RAW_MARKED.finditer(text):
            if match.group(2) not in msgids:
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f"{path.relative_to(source)}:{line}: the screen image marked N_ "
                              f"is not in the template as written")
    return faults


# ---- unmarked ---------------------------------------------------------

def string_literals(text):
    """Each string literal of C++ source outside comments and preprocessor
    lines: (line, value as written between its quotes, innermost call it is
    an argument of or None)."""
    found = []
    calls = []
    last_name = None
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if c in " \t\r":
            i += 1
            continue
        if at_line_start and c == "#":
            while i < n and text[i] != "\n":
                i += 2 if text[i] == "\\" else 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        prefix = re.match(r'(?:u8|[LuU])?(R?)"', text[i:i + 4])
        if prefix and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            line = text.count("\n", 0, i) + 1
            start = i + prefix.end()
            if prefix.group(1):
                delimiter = re.match(r'[^(\s\\]*', text[start:]).group(0)
                close = ")" + delimiter + '"'
                body_start = start + len(delimiter) + 1
                end = text.find(close, body_start)
                value = text[body_start:end]
                i = end + len(close)
            else:
                j = start
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                value = text[start:j]
                i = j + 1
            found.append((line, value, calls[-1] if calls else None))
            last_name = None
            continue
        if c == "'":
            if i > 0 and text[i - 1].isalnum():  # a digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            last_name = None
            continue
        name = re.match(r'[A-Za-z_]\w*', text[i:i + 200])
        if name:
            last_name = name.group(0)
            i += name.end()
            continue
        if c == "(":
            calls.append(last_name)
        elif c == ")" and calls:
            calls.pop()
        last_name = None
        i += 1
    return found


def looks_like_words(value):
    """A text a person reads: a letter outside ASCII (an accented letter, a
    frame of a screen image), or a space and a lowercase word, not a run of
    colour letters (a word here has a vowel and no letter thrice in a row)."""
    if any(ord(c) > 127 for c in value):
        return True
    if " " not in value:
        return False
    for word in re.findall(r"(?<![A-Za-z])[a-z]{2,}(?![A-Za-z])", value.replace("\\n", " ")):
        if re.search(r"[aeiou]", word) and not re.search(r"(.)\1\1", word):
            return True
    return False


def allowed_texts(allowed_file):
    """(path, text) of the reviewed texts that are no words of the program
    in any language: one a line, the path, a tab, the text as written
    between its quotes, in its quotes."""
    allowed = set()
    for line in allowed_file.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            path, _, value = line.partition("\t")
            allowed.add((path, value[1:-1]))
    return allowed


def unmarked_texts(source, allowed_file=ALLOWED_FILE):
    """The texts of the stages that look like words and are not marked, as
    (path, line, text); and the reviewed texts that no stage has any more."""
    allowed = allowed_texts(allowed_file)
    found = []
    for folder in STAGES:
        for path in sorted((source / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            relative = str(path.relative_to(source))
            for line, value, call in string_literals(path.read_text(encoding="utf-8")):
                if call in MARKERS | UNSHOWN or not looks_like_words(value):
                    continue
                if (relative, value) in allowed:
                    allowed.discard((relative, value))
                else:
                    found.append((relative, line, value))
    return found, sorted(allowed)


def check_unmarked(source):
    found, stale = unmarked_texts(source)
    return ([f"{path}:{line}: text not marked for translation (_(), N_(), ngettext()), "
             f"or else reviewed into tests/po/not_for_translation.txt: {value[:70]!r}"
             for path, line, value in found] +
            [f"tests/po/not_for_translation.txt lists {value!r} of {path}, which it no longer has"
             for path, value in stale])


# ---- screens ----------------------------------------------------------

def is_screen_image(text):
    lines = text.split("\n")
    return len(lines) >= 3 and any(frame_glyph(c) for c in text)


def frame_glyph(c):
    """A cell of a screen's drawing, not of its words: a line, a block, a
    shadow, any glyph of code page 437 that is no letter."""
    return ord(c) > 127 and not unicodedata.category(c).startswith("L")


def field_cells(line):
    """The columns of a line of the Spanish image that the program fills:
    placeholders (xxxxx, 000, the dots and brackets about them) and the
    blanks after a colon, to a frame or the end of the line, or to the
    blank before the next label."""
    cells = set()
    for match in re.finditer(r"(?<![A-Za-z0-9])[(]?(?:x+|0+)(?:\.(?:x+|0+))?[)]?(?![A-Za-z0-9])", line):
        cells.update(range(match.start(), match.end()))
    for match in re.finditer(r":( {2,})", line):
        end = match.end(1)
        if end < len(line) and not frame_glyph(line[end]):
            end -= 1
        cells.update(range(match.start(1), end))
    return cells


def screen_faults(spanish, translation):
    """How a translated screen image departs from the Spanish one: another
    number of lines, a line of another width, a frame glyph or a field cell
    not where the Spanish has it, a letter outside ASCII."""
    faults = []
    original, other = spanish.split("\n"), translation.split("\n")
    if len(original) != len(other):
        return [f"{len(other)} lines where the Spanish has {len(original)}"]
    for row, (a, b) in enumerate(zip(original, other)):
        if len(a) != len(b):
            faults.append(f"line {row}: {len(b)} cells where the Spanish has {len(a)}")
            continue
        fields = field_cells(a)
        for column, (x, y) in enumerate(zip(a, b)):
            if (frame_glyph(x) or frame_glyph(y)) and x != y:
                faults.append(f"line {row}, column {column}: {y!r} where the Spanish draws {x!r}")
            elif column in fields and x != y:
                faults.append(f"line {row}, column {column}: {y!r} in the field the Spanish has there")
            elif ord(y) > 127 and not frame_glyph(y):
                faults.append(f"line {row}, column {column}: {y!r} is not ASCII")
    return faults


def check_screens(source):
    faults = []
    for language in languages(source):
        for entry in messages(read_po(source / "po" / f"{language}.po")).values():
            if not is_screen_image(entry["msgid"]) or not entry["msgstr"] or not entry["msgstr"][0]:
                continue
            for fault in screen_faults(entry["msgid"], entry["msgstr"][0]):
                faults.append(f"po/{language}.po, the screen of {shown(entry)}: {fault}")
    return faults


# ---- manual -----------------------------------------------------------

MANUAL_CONFIG = "man/po4a.cfg"


def manual_languages(source):
    text = (source / MANUAL_CONFIG).read_text()
    return [word for line in text.splitlines() if line.startswith("[po4a_langs]")
            for word in line.split()[1:]]


def check_manual(source):
    """po4a updates a copy of man/ as a translator would after the English
    page changed: what it changes is what the committed files lack."""
    faults = []
    with tempfile.TemporaryDirectory(prefix="bifola-man.") as folder:
        copy = pathlib.Path(folder)
        shutil.copytree(source / "man", copy / "man")
        result = subprocess.run(["po4a", "--no-translations", MANUAL_CONFIG], cwd=copy,
                                capture_output=True, text=True)
        if result.returncode != 0:
            return [f"po4a --no-translations {MANUAL_CONFIG} fails:\n{result.stderr.strip()}"]
        template = "man/po/bifola-man.pot"
        if set(messages(read_po(copy / template))) != set(messages(read_po(source / template))):
            faults.append(f"{template} does not hold the English page's messages: "
                          f"run po4a --no-translations {MANUAL_CONFIG}")
        for language in manual_languages(source):
            name = f"man/po/{language}.po"
            faults += whole_catalogue_faults(copy / name, name)
    return faults


CHECKS = {"complete": check_complete, "covered": check_covered, "unmarked": check_unmarked,
          "screens": check_screens, "manual": check_manual}

if __name__ == "__main__":
    check, source_dir = sys.argv[1:3]
    faults = CHECKS[check](pathlib.Path(source_dir).resolve())
    for fault in faults:
        print("FAULT:", fault)
    print(f"{len(faults)} fault(s)")
    sys.exit(1 if faults else 0)
