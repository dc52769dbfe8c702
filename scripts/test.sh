#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; the code that
# other threads reach (native callbacks, the main-thread queue, the Java glue) also runs under
# ThreadSanitizer, and everything also builds with Clang (whose engine tests run). Every build
# treats a compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake --preset tsan >/dev/null
cmake --build build/tsan -j"$jobs" --target engine_tests game_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build/tsan/tests/engine_tests --gtest_brief=1 --gtest_filter='JavaGlue*:*MainQueue*'
build/tsan/tests/game_tests --gtest_brief=1 --gtest_filter='CallbackThreads*:NativeCallback*'

cmake --preset clang >/dev/null
cmake --build build/clang -j"$jobs"
build/clang/tests/engine_tests --gtest_brief=1

cmake --preset sanitize >/dev/null
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" "$@"
