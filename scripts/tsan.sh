#!/bin/sh
# Builds the sound layer's and the output's tests with ThreadSanitizer in
# ./build-tsan and runs them: the slot operations of the event thread against
# the stream's thread rendering the mix for a sound server of the tests' own,
# and the search for a server that comes up late against the event thread
# that moves the slots there. A data race in the program's code fails the
# run. (The C libraries beneath are not
# instrumented; their own locks are seen where they take them.)
set -eu
cd "$(dirname "$0")/.."
build=build-tsan
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=""
    if command -v ninja >/dev/null 2>&1; then
        generator="-G Ninja"
    fi
    # shellcheck disable=SC2086
    cmake -S . -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHUSHMERE_THREAD_SANITIZER=ON -DHUSHMERE_BENCHMARKS=OFF
fi
cmake --build "$build" --target sound_tests output_tests server_stream_tests late_server_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/tests/output/tsan.supp"
"$build/tests/sound/sound_tests" --gtest_brief=1
"$build/tests/output/output_tests" --gtest_brief=1
"$build/tests/output/server_stream_tests" --gtest_brief=1
"$build/tests/output/late_server_tests" --gtest_brief=1
