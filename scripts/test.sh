#!/usr/bin/env bash
# The test command, in two builds; each treats a compiler warning as an error.
# - Clang with ThreadSanitizer (preset tsan) compiles everything, drawing on the portable path
#   (no SSE2, as an ARM device draws), and runs every engine test on it; the code that other
#   threads reach (native callbacks, the main-thread queue, the Java glue) runs under the sanitizer.
# - GCC with AddressSanitizer and UndefinedBehaviorSanitizer (preset sanitize) runs every test
#   with CTest. Arguments go to CTest (`scripts/test.sh -R host.` runs the host tests only).
# JOBS sets how many compiles and tests run at once (default: one a processor); the compiler
# cache is used when ccache is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${JOBS:-$(nproc)}
# Named empty without ccache, so a build folder configured with it earlier still builds.
launcher=
if command -v ccache >/dev/null 2>&1; then launcher=ccache; fi
configure() {
  cmake --preset "$1" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
}

configure tsan
cmake --build build/tsan -j"$jobs"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build/tsan/tests/engine_tests --gtest_brief=1
build/tsan/tests/game_tests --gtest_brief=1 --gtest_filter='CallbackThreads*:NativeCallback*'

configure sanitize
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" "$@"
