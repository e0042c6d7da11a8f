#!/usr/bin/env bash
# Configures and builds the game, its tools and its tests in build/; options
# for CMake may follow (scripts/play.sh builds without the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
