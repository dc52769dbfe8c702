#!/usr/bin/env bash
# Builds the game and plays the bundled tour (in a window when a display is present).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target toyshop
exec build/release/host/toyshop "$@"
