#!/usr/bin/env bash
# Installs what is missing and builds build/bifola, quietly; for the scripts
# that run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bifola >/dev/null
