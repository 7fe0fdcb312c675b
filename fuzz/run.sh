#!/usr/bin/env bash
# fuzz/run.sh SECONDS [READER...]
# Runs every fuzz target (or those named) for SECONDS seconds (default 60),
# building them into build-fuzz/ first when needed (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer). KAVELU_FUZZ_JOBS targets
# run at a time (2).
# Each grows a working corpus in build-fuzz/corpus/<reader>/ from the seeds
# in fuzz/corpus/<reader>/; an input that breaks a promise, crashes, hangs or
# allocates too much is saved in build-fuzz/findings/<reader>/ and fails the
# run. Copy it into fuzz/corpus/<reader>/ once the reader is mended, so ctest
# replays it from then on. KAVELU_FUZZ_OPTIONS adds libFuzzer options.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
jobs="${KAVELU_FUZZ_JOBS:-2}"
build="${KAVELU_FUZZ_BUILD_DIR:-$here/build-fuzz}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DKAVELU_FUZZ=ON -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! cmake --build "$build" --target fuzz_targets -j"$(nproc)" >"$build/build.log" 2>&1; then
    cat "$build/build.log"
    exit 1
fi

readers=("$@")
if [ "${#readers[@]}" -eq 0 ]; then
    for source in "$here"/fuzz/*.cpp; do
        reader="$(basename "$source" .cpp)"
        [ "$reader" = replay ] || readers+=("$reader")
    done
fi

logs="$build/logs"
mkdir -p "$logs"
# Options of their own: the slow unwinding that the sanitizer suite asks for
# would cost the fuzzers most of their speed.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz() { # reader
    local reader="$1"
    mkdir -p "$build/corpus/$reader" "$build/findings/$reader"
    "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -artifact_prefix="$build/findings/$reader/" ${KAVELU_FUZZ_OPTIONS:-} \
        "$build/corpus/$reader" "$here/fuzz/corpus/$reader" >"$logs/$reader.log" 2>&1
}

pids=()
names=()
failed=0
wait_one() {
    local pid="${pids[0]}" name="${names[0]}"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
    if wait "$pid"; then status=ok; else status=FAILED; failed=1; fi
    local runs rate
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log" | tail -1)"
    printf 'fuzz_%-16s %-6s %10s execs %8s execs/s\n' "$name" "$status" "${runs:-?}" "${rate:-?}"
    if [ "$status" = FAILED ]; then
        grep -E 'promise broken|ERROR: |SUMMARY: |Test unit written' "$logs/$name.log" | head -20 || true
        echo "    (whole log: $logs/$name.log)"
    fi
}

for reader in "${readers[@]}"; do
    [ "${#pids[@]}" -lt "$jobs" ] || wait_one
    fuzz "$reader" &
    pids+=("$!")
    names+=("$reader")
done
while [ "${#pids[@]}" -gt 0 ]; do wait_one; done
exit "$failed"
