#!/usr/bin/env bash
# Builds bifola and runs it on the sample document in this terminal, printing
# to a throwaway local print server, then says where the printed bytes are.
#
#   scripts/run-sample.sh [DOCUMENT]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-bifola.sh
document=${1:-samples/carta.txt}

output=$(mktemp "${TMPDIR:-/tmp}/bifola-printed.XXXXXX")
status=0
scripts/with-test-printer.sh "$output" -- build/bifola "$document" || status=$?
echo "What the test printer received, as raw bytes (fronts, then backs):"
echo "    less $output"
exit $status
