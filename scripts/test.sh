#!/usr/bin/env bash
# Builds bifola and runs every test, twice: a plain build with warnings as
# errors, and a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export LANG=C.UTF-8
# ncurses and libcups keep some memory until the process ends; that is theirs.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== plain build =="
run build -DCMAKE_CXX_FLAGS=-Werror
echo "== AddressSanitizer and UndefinedBehaviorSanitizer build =="
run build-sanitize -DBIFOLA_SANITIZE=ON -DCMAKE_CXX_FLAGS=-Werror
