#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-fuzz/), and runs
# each in turn on its corpus for a while.
#
#   scripts/fuzz.sh [--seconds=N] [TARGET...]
#
# TARGET: settings, document_text, split, options, pdf_side (all of them by
# default); N seconds each (60 by default). The committed seeds in
# tests/fuzz/corpus/TARGET are read, never written; what a run finds new
# goes to build-fuzz/corpus/TARGET, kept for the next run. An input that
# shows a fault (a crash, a sanitizer's report, a broken property, a
# timeout, too much memory) is left in build-fuzz/faults/TARGET/ and named
# at the end; the exit status is then 1. JOBS=N sets the build's parallel
# jobs. Several runs of the script may go at once on different targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

all_targets=(settings document_text split options pdf_side)
seconds=60
targets=()
for argument in "$@"; do
    case $argument in
    --seconds=*)
        seconds=${argument#--seconds=}
        [[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "$0: --seconds takes a whole number of seconds" >&2; exit 2; }
        ;;
    -h | --help)
        sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    -*)
        echo "$0: unknown option $argument" >&2
        exit 2
        ;;
    *)
        [[ " ${all_targets[*]} " == *" $argument "* ]] ||
            { echo "$0: no fuzz target $argument (${all_targets[*]})" >&2; exit 2; }
        targets+=("$argument")
        ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

scripts/install-deps.sh
build=$root/build-fuzz
mkdir -p "$build"
# One build at a time in the folder, however many runs start together.
(
    flock 9
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIFOLA_FUZZ=ON \
        -DBUILD_TESTING=OFF -DBIFOLA_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz-}" >/dev/null
) 9>"$build/.build-lock"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

faults=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    found=$build/faults/$target
    log=$build/logs/$target.log
    mkdir -p "$corpus" "$found" "$(dirname "$log")"
    before=$(ls "$found")
    echo "== $target: $seconds s =="
    status=0
    "$build/tests/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$found/" "$corpus" "$root/tests/fuzz/corpus/$target" \
        >"$log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ $status -eq 0 ]; then
        echo "$target: ${executions:-?} executions, no fault (corpus: $(ls "$corpus" | wc -l) inputs)"
        continue
    fi
    # A slow input is noted by libFuzzer, and no fault.
    new=$(comm -13 <(echo "$before") <(ls "$found") | grep -v '^slow-unit-' | sed "s|^|$found/|" || true)
    echo "$target: FAULT after ${executions:-?} executions (status $status); log: $log" >&2
    grep -m 5 -E "FUZZ FAULT|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY" "$log" >&2 || true
    if [ -n "$new" ]; then
        echo "the input that shows it: $new" >&2
        faults+=($new)
    else
        faults+=("$log")
    fi
done

if [ ${#faults[@]} -gt 0 ]; then
    echo "faults found; replay one with build-fuzz/tests/fuzz/fuzz-TARGET FILE:" >&2
    printf '  %s\n' "${faults[@]}" >&2
    exit 1
fi
