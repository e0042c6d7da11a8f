#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds, and runs every
# test: the game's tests, the browser's page in Chromium, then the engine
# again under AddressSanitizer and UndefinedBehaviorSanitizer with the fuzz
# targets and a short soak run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The code's format, before anything is built: a file that differs from
# clang-format's output fails the run, with the places shown.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

scripts/build.sh -DTOVIK_TESTS=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

# The browser's page: built to WebAssembly (build-web/), played in Debian's
# headless Chromium as a player at the keyboard, and its board compared with
# the desktop's, pixel for pixel.
scripts/web.sh --build
tests/web/test_navigateur.py
tests/web/test_pixels.py build/tovik-desktop-board build/assets

# The sanitizer build: no window, clang for libFuzzer.
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVIK_QT=OFF -DTOVIK_FUZZ=ON -DTOVIK_FUZZ_SECONDES="${TOVIK_FUZZ_SECONDES:-60}" >/dev/null
cmake --build build-san
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build-san && ctest --output-on-failure)
