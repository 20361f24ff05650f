#!/usr/bin/env bash
# Builds the native tests with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's checks (_GLIBCXX_ASSERTIONS) in build-asan and
# runs them: any memory error, leak, undefined behaviour or failed check of
# the standard library fails the run.
#   tests/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}

cmake -S . -B build-asan -DKELBFMKEY_SANITIZE=ON -DKELBFMKEY_BENCH=OFF -DKELBFMKEY_TESTS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"

# Leaks count as failures; a use of stack memory after its function returned
# is looked for too. Undefined behaviour stops the test that hit it, with a
# stack trace.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j"$jobs"
