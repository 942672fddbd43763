#!/usr/bin/env python3
"""The catalogue checks of check_catalogues.py on small trees and texts
with known faults: each check must find exactly the fault put in, and
nothing in the sound case."""
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_catalogues as checks  # noqa: E402

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()

SPANISH = "\n".join([
    "",
    "┌──────────────────┐",
    "│ Lineas  :        │ █",
    "│ Faz : x  (000)   │ █",
    "│ Si :   No :      │ █",
    "└──────────────────┘ █",
])
ENGLISH = "\n".join([
    "",
    "┌──────────────────┐",
    "│ Lines   :        │ █",
    "│ Side: x  (000)   │ █",
    "│ Yes:   No:       │ █",
    "└──────────────────┘ █",
])


def english(row, text):
    lines = ENGLISH.split("\n")
    lines[row] = text
    return "\n".join(lines)


class ScreenShapes(unittest.TestCase):
    def test_a_translation_that_keeps_frames_and_fields_passes(self):
        self.assertEqual(checks.screen_faults(SPANISH, ENGLISH), [])

    def test_each_departure_is_named(self):
        cases = {
            "a box shifted a cell": (english(1, " ┌─────────────────┐"), "line 1, column 0"),
            "a shadow dropped": (english(2, "│ Lines   :        │  "), "line 2, column 21"),
            "a wider line": (english(3, "│ Side: x  (000)    │ █"), "line 3: 23 cells"),
            "text over a blank field": (english(2, "│ Lines   : so far │ █"), "in the field"),
            "a placeholder moved": (english(3, "│ Side:  x (000)   │ █"), "in the field"),
            "a letter outside ASCII": (english(3, "│ Sidé: x  (000)   │ █"), "is not ASCII"),
            "a label over the field before the next": (english(4, "│ Yes: No:         │ █"),
                                                        "line 4, column 7: 'N' in the field"),
            "a line fewer": (ENGLISH.rsplit("\n", 1)[0], "5 lines where the Spanish has 6"),
        }
        for name, (translation, fault) in cases.items():
            with self.subTest(name):
                faults = checks.screen_faults(SPANISH, translation)
                self.assertTrue(faults and fault in faults[0], faults)

    def test_only_framed_images_are_screens(self):
        self.assertTrue(checks.is_screen_image(SPANISH))
        self.assertFalse(checks.is_screen_image("uso:\n  bifola DOCUMENTO\n  bifola -\n"))


UNMARKED_SOURCE = r'''
#include "text/translation.h"
#define TITLE "una macro no cuenta"
// "un comentario no cuenta"
/* "otro comentario" */
static_assert(true, "lo lee el compilador");
const char* a = _("marcado con su espacio");
const char* b = ngettext("una hoja", "%d hojas", n);
const char* c = N_(R"(
 ┌──┐ marcado
)");
const char* d = "sin marcar aqui";
const char* e = R"(
 └──┘
)";
const char* f = "--text";
const char* g = "ccWWcc ppppppp ooooooox";
char h = '"'; int i = 1'000; const char* j = "dificil: despues de comillas";
const char* k = _(std::string("dentro de otra llamada").c_str());
'''


class UnmarkedTexts(unittest.TestCase):
    def test_finds_the_texts_left_unmarked_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "src/program").mkdir(parents=True)
            (root / "src/program/sample.cpp").write_text(UNMARKED_SOURCE, encoding="utf-8")
            allowed = root / "allowed.txt"
            allowed.write_text('# reviewed\nsrc/program/sample.cpp\t"--text ya no"\n'
                               'src/program/sample.cpp\t"sin marcar aqui"\n')
            found, stale = checks.unmarked_texts(root, allowed)
            found = [(line, value) for _, line, value in found]
        self.assertEqual(stale, [("src/program/sample.cpp", "--text ya no")])
        self.assertEqual(found, [(13, "\n └──┘\n"),
                                 (18, "dificil: despues de comillas"),
                                 (19, "dentro de otra llamada")])


HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"

'''
SOURCE_TEXT = '''#include "text/translation.h"
const char* a = _("hola");
const char* b = ngettext("%d hoja", "%d hojas", n);
'''
CATALOGUE = HEADER + '''#: src/a.cpp:2
msgid "hola"
msgstr "hello"

#: src/a.cpp:3
#, c-format
msgid "%d hoja"
msgid_plural "%d hojas"
msgstr[0] "%d sheet"
msgstr[1] "%d sheets"
'''


class Catalogues(unittest.TestCase):
    def tree(self, folder, catalogue=CATALOGUE, source_text=SOURCE_TEXT):
        root = pathlib.Path(folder)
        (root / "scripts").mkdir()
        shutil.copy(SOURCE / "scripts/update-po.sh", root / "scripts")
        (root / "CMakeLists.txt").write_text("project(bifola VERSION 9.9 LANGUAGES CXX)\n")
        (root / "src").mkdir()
        (root / "src/a.cpp").write_text(source_text)
        (root / "po").mkdir()
        (root / "po/LINGUAS").write_text("# languages\nen\n")
        (root / "po/en.po").write_text(catalogue)
        checks.subprocess.run([str(root / "scripts/update-po.sh"), "--template",
                               str(root / "po/bifola.pot")], check=True)
        return root

    def test_a_whole_catalogue_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = self.tree(folder)
            self.assertEqual(checks.check_complete(root), [])
            self.assertEqual(checks.check_covered(root), [])

    def test_untranslated_fuzzy_and_wrong_formats_fail(self):
        cases = {
            "untranslated": (CATALOGUE.replace('msgstr "hello"', 'msgstr ""'), "untranslated"),
            "one plural untranslated": (CATALOGUE.replace('"%d sheets"', '""'), "untranslated"),
            "fuzzy": (CATALOGUE.replace('msgid "hola"', '#, fuzzy\nmsgid "hola"'), "fuzzy"),
            "format": (CATALOGUE.replace('"%d sheet"', '"%s sheet"'), "msgfmt --check"),
        }
        for name, (catalogue, fault) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                faults = checks.check_complete(self.tree(folder, catalogue))
                self.assertTrue(any(fault in f for f in faults), faults)

    def test_a_new_message_without_translation_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            root = self.tree(folder, source_text=SOURCE_TEXT + 'const char* c = _("adios");\n')
            self.assertEqual(checks.check_covered(root),
                             ["po/en.po lacks the message of src/a.cpp:4: 'adios'"])

    def test_a_stale_template_and_a_stale_translation_fail(self):
        with tempfile.TemporaryDirectory() as folder:
            root = self.tree(folder)
            (root / "src/a.cpp").write_text(SOURCE_TEXT.replace("hola", "hola de nuevo"))
            faults = checks.check_covered(root)
            self.assertEqual(len(faults), 3, faults)
            self.assertIn("lacks the message of src/a.cpp:2: 'hola de nuevo'", faults[0])
            self.assertIn("a message the sources do not have", faults[1])
            self.assertIn("po/bifola.pot does not hold", faults[2])

    def test_a_screen_image_the_template_does_not_keep_fails(self):
        # A line of a raw string literal ending in a backslash: xgettext
        # splices it with the next.
        source_text = 'const char* s = N_(R"(\n┌─┐\\\n└─┘\n)");\n'
        with tempfile.TemporaryDirectory() as folder:
            root = self.tree(folder, HEADER, source_text)
            faults = [f for f in checks.check_covered(root) if "screen image" in f]
            self.assertEqual(faults, ["src/a.cpp:1: the screen image marked N_ is not in the "
                                      "template as written"])


PAGE = """.TH BIFOLA 1 2026-12-31 "bifola 9.9" "User Commands"
.SH NAME
bifola \\- a test
.SH DESCRIPTION
It prints.
"""


class ManualCatalogues(unittest.TestCase):
    """The manual page's translations with the project's po4a.cfg, on a
    small English page whose translation po4a started and msgen filled."""

    def tree(self, folder):
        root = pathlib.Path(folder)
        (root / "man/po").mkdir(parents=True)
        shutil.copy(SOURCE / checks.MANUAL_CONFIG, root / checks.MANUAL_CONFIG)
        (root / "man/bifola.1.in").write_text(PAGE)
        checks.subprocess.run(["po4a", "--quiet", "--no-translations", checks.MANUAL_CONFIG],
                              cwd=root, check=True)
        for language in checks.manual_languages(root):
            po = root / f"man/po/{language}.po"
            checks.subprocess.run(["msgen", "-o", str(po), str(po)], check=True)
        return root

    def test_a_whole_translation_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(checks.check_manual(self.tree(folder)), [])

    def test_a_changed_page_an_untranslated_and_a_fuzzy_entry_fail(self):
        cases = {
            "a paragraph added to the page": (
                "bifola.1.in", PAGE, PAGE + ".PP\nIt waits.\n",
                ["does not hold the English page's messages", "untranslated: man/bifola.1.in:7: 'It waits.'"]),
            "an entry left untranslated": (
                "po/es.po", 'msgstr "It prints."', 'msgstr ""',
                ["man/po/es.po: untranslated: man/bifola.1.in:5: 'It prints.'"]),
            "a fuzzy entry": (
                "po/es.po", 'msgid "It prints."', '#, fuzzy\nmsgid "It prints."',
                ["man/po/es.po: fuzzy: man/bifola.1.in:5: 'It prints.'"]),
        }
        for name, (file, old, new, wanted) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                path = self.tree(folder) / "man" / file
                text = path.read_text()
                self.assertIn(old, text)
                path.write_text(text.replace(old, new))
                faults = checks.check_manual(pathlib.Path(folder))
                self.assertEqual(len(faults), len(wanted), faults)
                for fault, words in zip(faults, wanted):
                    self.assertIn(words, fault)


if __name__ == "__main__":
    unittest.main()
