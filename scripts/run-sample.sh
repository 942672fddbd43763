#!/usr/bin/env bash
# Builds bifola and runs it on the sample document in this terminal, printing
# to a throwaway local print server, then says where the printed bytes are.
#
#   scripts/run-sample.sh [DOCUMENT]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

document=${1:-samples/carta.txt}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bifola >/dev/null

output=$(mktemp "${TMPDIR:-/tmp}/bifola-printed.XXXXXX")
status=0
scripts/with-test-printer.sh "$output" -- build/bifola "$document" || status=$?
echo "What the test printer received, as raw bytes (fronts, then backs):"
echo "    less $output"
exit $status
