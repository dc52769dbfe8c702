#!/usr/bin/env bash
# Builds the release host and reports the tour's headless frame rate and the cost of one drawn
# frame of the busiest scene the tour reaches.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target bench_frames
exec build/release/bench/bench_frames "$@"
