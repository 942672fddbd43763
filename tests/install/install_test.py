#!/usr/bin/env python3
"""Installs bifola into a temporary prefix and checks what lands there.

  install_test.py CMAKE BUILD_DIR SOURCE_DIR PROJECT_VERSION

Runs `cmake --install BUILD_DIR --prefix TMP`, then checks that the binary,
the manual page, the README and the English catalogue are where
GNUInstallDirs puts them, that the installed binary runs and finds its
catalogue, that the manual pages (English, and Spanish as man -L es shows
it) are clean under mandoc and groff (any message at all fails), that it has every section a user looks for, and
that the one version of project() is the manual page's and the Debian
package's. Prints every fault, exits 1 when there is one.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

cmake, build_dir, source_dir, version = sys.argv[1:5]
source = pathlib.Path(source_dir)
faults = []
sys.path.insert(0, str(source / "tests/po"))
import check_catalogues  # noqa: E402  (the catalogues' reader)

# --- Marked spot -------------------------------------------------------
# Set to True once the command line takes --help and --version: the test
# then checks `bifola --version` prints the project's version, and that
# every option that `bifola --help` lists is in the manual page.
OPTIONS_LANDED = True
# -----------------------------------------------------------------------

INSTALLED = ["bin/bifola", "share/man/man1/bifola.1", "share/doc/bifola/README",
             "share/locale/en/LC_MESSAGES/bifola.mo", "share/man/es/man1/bifola.1"]
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "LAYOUT KEYS", "ENVIRONMENT",
            "FILES", "EXIT STATUS", "EXAMPLES", "AUTHORS", "COPYRIGHT", "SEE ALSO"]
OPTIONS = ["--text", "--pdf", "--reverse-backs", "--output", "-o", "--media", "--help",
           "--version"]
ENVIRONMENT = ["PRINTER", "LPDEST", "CUPS_SERVER", "TMPDIR", "PAPERSIZE"]
SEE_ALSO = ["lp(1)", "lpstat(1)", "lpoptions(1)"]
# The installed binary runs: without arguments it writes its usage (the
# entry tests check the text itself).
USAGE_LINE = "PARAMETROS:  BIFOLA filename path\n"
# What --version says after its first line, GNU style; the manual page's
# COPYRIGHT section says the same.
LICENCE_LINES = [
    "Copyright (C) 2026 los autores de BIFOLA",
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.",
    "This is free software: you are free to change and redistribute it.",
    "There is NO WARRANTY, to the extent permitted by law.",
]


def environment(locale="C.UTF-8", languages=None):
    """The test's environment in a known language: LANG=locale, no LC_*
    variable, LANGUAGE only when languages are named (glibc reads it even
    under C.UTF-8)."""
    result = {name: value for name, value in os.environ.items()
              if not name.startswith("LC_") and name != "LANGUAGE"}
    result["LANG"] = locale
    if languages:
        result["LANGUAGE"] = languages
    return result


def run(command, **options):
    options.setdefault("env", environment())
    return subprocess.run(command, capture_output=True, text=True, timeout=60, **options)


def check_installed(prefix):
    for relative in INSTALLED:
        path = prefix / relative
        if not path.is_file():
            faults.append(f"{relative} is not installed")
        elif relative.startswith("bin/") and not os.access(path, os.X_OK):
            faults.append(f"{relative} is not executable")


def check_usage(binary):
    result = run([str(binary)], stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        faults.append(f"bifola without arguments: exit {result.returncode}, expected 0")
    if USAGE_LINE not in result.stdout:
        faults.append(f"bifola without arguments printed {result.stdout!r}")


def check_version_option(binary):
    result = run([str(binary), "--version"], stdin=subprocess.DEVNULL)
    first = result.stdout.splitlines()[0] if result.stdout else ""
    if result.returncode != 0 or "bifola" not in first.lower() or version not in first.split():
        faults.append(f"bifola --version: exit {result.returncode}, printed {result.stdout!r}")
    if result.stdout.splitlines()[1:] != LICENCE_LINES:
        faults.append(f"bifola --version does not give the licence: {result.stdout!r}")


def check_english(binary):
    """The installed program finds its installed English catalogue: under
    LANGUAGE=en each text of po/en.po that its Spanish --help shows as
    whole lines is shown in English."""
    spanish = run([str(binary), "--help"], stdin=subprocess.DEVNULL).stdout
    english = run([str(binary), "--help"], stdin=subprocess.DEVNULL,
                  env=environment(languages="en")).stdout
    pairs = [(entry["msgid"], entry["msgstr"][0])
             for entry in check_catalogues.read_po(source / "po/en.po")
             if entry["msgid"] and not entry["msgid_plural"] and entry["msgstr"]
             and entry["msgstr"][0] and entry["msgid"] != entry["msgstr"][0]
             and entry["msgid"].endswith("\n") and "\n" + entry["msgid"] in "\n" + spanish]
    if not pairs:
        faults.append("po/en.po translates no text of bifola --help")
    for msgid, msgstr in pairs:
        if msgstr not in english:
            faults.append(f"bifola --help under LANGUAGE=en does not say {msgstr[:60]!r} "
                          f"for {msgid[:60]!r}: the installed catalogue is not found")


def check_licence_in_manual(text):
    flowed = " ".join(text.split()).replace("\u00a9", "(C)")
    for line in LICENCE_LINES:
        if line not in flowed:
            faults.append(f"the manual page does not say {line!r}")


def check_licence_files():
    licence = source / "LICENSE"
    if not licence.is_file() or not licence.read_text().startswith(
            "                    GNU GENERAL PUBLIC LICENSE\n                       Version 3,"):
        faults.append("LICENSE is not the GNU GPL, version 3")
    copyright_file = (source / "debian/copyright").read_text()
    for needed in ["License: GPL-3+", "/usr/share/common-licenses/GPL-3"]:
        if needed not in copyright_file:
            faults.append(f"debian/copyright does not say {needed}")


def check_help_in_manual(binary, manual_text):
    result = run([str(binary), "--help"], stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        faults.append(f"bifola --help: exit {result.returncode}")
    for option in sorted(set(re.findall(r"--[a-z][a-z-]*", result.stdout))):
        if option not in manual_text:
            faults.append(f"{option}, listed by --help, is not in the manual page")


def check_lint(page, translated=False):
    """Any message fails. A page that po4a wrote is read as UTF-8 (preconv,
    as man does) and spared mandoc's style notes: po4a wraps its lines."""
    lints = {
        "mandoc -T lint": ["mandoc", "-T", "lint", "-W", "warning" if translated else "style", str(page)],
        "groff -ww -z": ["groff", "-ww", "-z", "-man", "-Tutf8"] + (["-k"] if translated else []) + [str(page)],
    }
    for name, command in lints.items():
        result = run(command, env=dict(os.environ, LC_ALL="C.UTF-8"))
        messages = (result.stdout + result.stderr).strip()
        if result.returncode != 0 or messages:
            faults.append(f"{name} on {page.name} of {page.parent.parent.name}: "
                          f"exit {result.returncode}\n{messages}")


def check_spanish_manual(prefix):
    """man -L es shows the Spanish page, with the version of project() and
    the headings that man/po/es.po translates."""
    page = prefix / "share/man/es/man1/bifola.1"
    check_lint(page, translated=True)
    if shutil.which("man"):
        result = run(["man", "-L", "es", "bifola"],
                     env=dict(environment(), MANPATH=str(prefix / "share/man"), MANPAGER="cat",
                              MANWIDTH="80", MAN_KEEP_FORMATTING=""))
        text = re.sub(r".\x08", "", result.stdout)
    else:
        text = rendered(page)
    headings = set(re.findall(r"^([^\s].*?)\s*$", text, re.M))
    for entry in check_catalogues.read_po(source / "man/po/es.po"):
        if "type: SH" in entry["comments"] and entry["msgstr"] and entry["msgstr"][0]:
            if entry["msgstr"][0] not in headings:
                faults.append(f"man -L es bifola has no heading {entry['msgstr'][0]!r}")
    if f"bifola {version}" not in text:
        faults.append(f"man -L es bifola does not say bifola {version}: {text[:200]!r}")


def rendered(page):
    """The page as a reader sees it, formatting taken off."""
    result = run(["mandoc", "-T", "utf8", "-O", "width=80", str(page)])
    return re.sub(r".\x08", "", result.stdout)


def check_contents(text):
    headings = set(re.findall(r"^([A-Z][A-Z ]+)$", text, re.M))
    for section in SECTIONS:
        if section not in headings:
            faults.append(f"the manual page has no {section} section")
    for word in OPTIONS + ENVIRONMENT + SEE_ALSO:
        if not re.search(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", text):
            faults.append(f"the manual page does not mention {word}")


def check_versions(page):
    title = next((line for line in page.read_text().splitlines() if line.startswith(".TH ")), "")
    if f'"bifola {version}"' not in title:
        faults.append(f"the manual page's title line {title!r} does not say bifola {version}")
    changelog = (source / "debian/changelog").read_text().splitlines()[0]
    match = re.match(r"bifola \(([^)]+)\)", changelog)
    if not match or match.group(1) != version:
        faults.append(f"debian/changelog starts {changelog!r}, project() says {version}")


with tempfile.TemporaryDirectory(prefix="bifola-install.") as temporary:
    prefix = pathlib.Path(temporary)
    result = run([cmake, "--install", build_dir, "--prefix", str(prefix)])
    if result.returncode != 0:
        print(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        sys.exit(1)
    check_installed(prefix)
    binary = prefix / "bin/bifola"
    page = prefix / "share/man/man1/bifola.1"
    if binary.is_file():
        check_usage(binary)
        if OPTIONS_LANDED:
            check_version_option(binary)
            check_english(binary)
    if (prefix / "share/man/es/man1/bifola.1").is_file():
        check_spanish_manual(prefix)
    if page.is_file():
        check_lint(page)
        text = rendered(page)
        check_contents(text)
        check_licence_in_manual(text)
        check_versions(page)
        if OPTIONS_LANDED and binary.is_file():
            check_help_in_manual(binary, text)

check_licence_files()

for fault in faults:
    print("FAULT:", fault)
print(f"{len(faults)} fault(s)")
sys.exit(1 if faults else 0)
