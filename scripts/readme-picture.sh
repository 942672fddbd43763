#!/usr/bin/env bash
# Makes the README's pictures again: runs bifola on the sample document with
# --output in a pseudo-terminal (a key on the splash screen, "E" on the
# layout form), once with pages one a side, once as a booklet and once with
# --header, then turns each first sheet's front and back into PNGs with
# pdftoppm (poppler-utils). The header's date is the document's, set to a
# fixed time on a copy so that the picture does not change with the checkout.
#
#   scripts/readme-picture.sh [DOCUMENT]   -> docs/sheet-front.png, docs/sheet-back.png,
#                                             docs/booklet-front.png, docs/booklet-back.png,
#                                             docs/header-front.png, docs/header-back.png
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-bifola.sh
document=${1:-samples/carta.txt}
source=$document

work=$(mktemp -d "${TMPDIR:-/tmp}/bifola-picture.XXXXXX")
trap 'rm -rf "$work"' EXIT

# bifola on the document with --output=PDF and the options given after it.
draw_sheets() {
python3 - build/bifola "$document" "$work" "$@" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time

binary, document, work, pdf = sys.argv[1:5]
options = sys.argv[5:]
env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", TMPDIR=work,
           CUPS_SERVER=os.path.join(work, "no-print-server.sock"))
for name in ("LC_ALL", "LC_CTYPE", "COLUMNS", "LINES"):
    env.pop(name, None)
pid, fd = pty.fork()
if pid == 0:
    os.execve(binary, [binary, document, "--output=" + pdf] + options, env)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

seen = b""
def wait_for(text, timeout=30):
    global seen
    deadline = time.time() + timeout
    while text not in seen:
        if time.time() > deadline:
            sys.exit("bifola never showed " + text.decode())
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break
    # Let the screen finish before the key goes in.
    time.sleep(0.3)
    while select.select([fd], [], [], 0)[0]:
        os.read(fd, 65536)
    seen = b""

wait_for(b"PRESIONE")
os.write(fd, b" ")
wait_for(b"para empezar")
os.write(fd, b"E")
while True:
    try:
        if not os.read(fd, 65536):
            break
    except OSError:
        break
_, status = os.waitpid(pid, 0)
sys.exit(os.waitstatus_to_exitcode(status))
PY
}

# The first sheet of the PDF, its front and its back, as docs/NAME-front.png
# and docs/NAME-back.png.
first_sheet() {
    pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$1" "docs/$2-front"
    pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$1" "docs/$2-back"
    echo "docs/$2-front.png and docs/$2-back.png: the first sheet of $source"
}

mkdir -p docs
draw_sheets "$work/sheets.pdf"
first_sheet "$work/sheets.pdf" sheet
draw_sheets "$work/booklet.pdf" --booklet
first_sheet "$work/booklet.pdf" booklet
mkdir "$work/copy"
cp "$document" "$work/copy/"
document="$work/copy/$(basename "$document")"
TZ=UTC touch -d "2026-12-31 14:05" "$document"
TZ=UTC draw_sheets "$work/header.pdf" --header
first_sheet "$work/header.pdf" header
