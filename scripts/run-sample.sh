#!/usr/bin/env bash
# Builds bifola and runs it on the sample document in this terminal, printing
# to a throwaway local print server, then says where the printed bytes are.
#
#   scripts/run-sample.sh [--driver] [DOCUMENT]
#
# With --driver the printer is a queue with the Generic PDF Printer driver
# instead of a raw queue: BIFOLA then sends PDF, and the PDF of each job
# (the fronts, then the backs) is left in a file of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
driver=()
if [ "${1:-}" = "--driver" ]; then
    driver=(--driver)
    shift
fi
scripts/build-bifola.sh
document=${1:-samples/carta.txt}

output=$(mktemp "${TMPDIR:-/tmp}/bifola-printed.XXXXXX")
status=0
scripts/with-test-printer.sh "${driver[@]}" "$output" -- build/bifola "$document" || status=$?
if [ ${#driver[@]} -eq 0 ]; then
    echo "What the test printer received, as raw bytes (fronts, then backs):"
    echo "    less $output"
else
    echo "What the test printer received, as raw bytes (a PJL header and a PDF a job):"
    echo "    less $output"
    pdfs=$(ls "$output".[0-9]*.pdf 2>/dev/null | sort -V || true)
    if [ -n "$pdfs" ]; then
        echo "The PDF of each job (the fronts, then the backs), for a PDF viewer:"
        echo "$pdfs" | sed 's/^/    /'
    else
        echo "No PDF came out of it."
    fi
fi
exit $status
