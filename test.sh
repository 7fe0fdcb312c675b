#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test
# suite headless, with sound going to GStreamer's fake sink; then the same
# suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/, which borrows build/'s demo lessons); then every fuzz
# target of the lesson readers (in build-fuzz/), two at a time, for 30
# seconds each in CI and 5 seconds elsewhere (KAVELU_FUZZ_SECONDS). Set
# KAVELU_SKIP_SANITIZE=1 to run the plain suite only, KAVELU_SKIP_FUZZ=1 to
# leave out the fuzzing. Arguments go to both ctest runs: ./test.sh -R
# shell/tst_firstrun runs that suite alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh"

source "$here/tools/testenv.sh"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

jobs="$(nproc)"
(cd "$here/build" && ctest --output-on-failure -j"$jobs" "$@")

if [ "${KAVELU_SKIP_SANITIZE:-0}" != 1 ]; then
    sanitize="$here/build-sanitize"
    # The plain build's generator, and its demo lessons and catalogues: the
    # sanitizers change none of their bytes. A folder made with another
    # generator cannot change it, so it is made afresh.
    generator="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$here/build/CMakeCache.txt")"
    made_with=""
    if [ -f "$sanitize/CMakeCache.txt" ]; then
        made_with="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$sanitize/CMakeCache.txt")"
    fi
    if [ -n "$made_with" ] && [ "$made_with" != "$generator" ]; then
        echo "test.sh: build-sanitize/ was made with $made_with; making it afresh with $generator"
        rm -rf "$sanitize"
    fi
    cmake -S "$here" -B "$sanitize" -G "$generator" -DCMAKE_BUILD_TYPE=Debug -DKAVELU_SANITIZE=ON \
        -DKAVELU_DEMO_LESSONS_FROM="$here/build/demo/lessons" >/dev/null
    cmake --build "$sanitize" -j"$jobs"
    # The start-up tests preload their box answerer ahead of the sanitizer runtime.
    export ASAN_OPTIONS="verify_asan_link_order=0:fast_unwind_on_malloc=0:detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # Sanitized playback starts slowly; more than four such suites at once
    # only make their timing bounds tight.
    sanitized_jobs=$((jobs < 4 ? jobs : 4))
    (cd "$sanitize" && ctest --output-on-failure -j"$sanitized_jobs" "$@")
fi

if [ "${KAVELU_SKIP_SANITIZE:-0}" != 1 ] && [ "${KAVELU_SKIP_FUZZ:-0}" != 1 ]; then
    if [ "${CI:-}" = true ]; then seconds=30; else seconds="${KAVELU_FUZZ_SECONDS:-5}"; fi
    KAVELU_FUZZ_JOBS=2 "$here/fuzz/run.sh" "$seconds"
fi
