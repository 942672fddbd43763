#!/usr/bin/env bash
# Makes the template of the program's messages, po/bifola.pot, from the
# sources with xgettext, and merges it into each catalogue of po/LINGUAS
# with msgmerge. Run it when messages change; then translate what became
# new or fuzzy in each po/XX.po.
#
#   scripts/update-po.sh                   the template and every catalogue
#   scripts/update-po.sh --template FILE   only a template, written to FILE
#                                          (the catalogue checks make theirs)
#
# No file gets the template's date, so that a run that changes no message
# changes no file.
set -euo pipefail
cd "$(dirname "$0")/.."

template=po/bifola.pot
only_template=false
if [ "${1:-}" = "--template" ]; then
    template=${2:?--template needs a file}
    only_template=true
fi

version=$(sed -n 's/^project(bifola VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "update-po.sh: no version in CMakeLists.txt" >&2; exit 1; }

sources=$(mktemp)
made=$(mktemp)
trap 'rm -f "$sources" "$made"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$sources"

# N_ marks the screen images (raw string literals) and table entries;
# ngettext's first two arguments are the singular and the plural.
xgettext --language=C++ --from-code=UTF-8 \
    --keyword=_ --keyword=N_ --keyword=ngettext:1,2 \
    --add-comments=TRANSLATORS: --sort-by-file \
    --package-name=bifola --package-version="$version" \
    --copyright-holder="the authors of BIFOLA" \
    --force-po --files-from="$sources" --output="$made"
sed -i -e '1s/.*/# Messages of BIFOLA, in its own language (Spanish), for translators./' \
    -e '/^"POT-Creation-Date:/d' -e 's/charset=CHARSET/charset=UTF-8/' "$made"
cmp -s "$made" "$template" 2>/dev/null || cp "$made" "$template"
$only_template && exit 0

grep -v '^#' po/LINGUAS | tr -s ' \t' '\n' | while read -r language; do
    [ -n "$language" ] || continue
    msgmerge --update --quiet --backup=none --previous "po/$language.po" "$template"
    if grep -q '^"POT-Creation-Date:' "po/$language.po"; then
        sed -i '/^"POT-Creation-Date:/d' "po/$language.po"
    fi
done
