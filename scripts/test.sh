#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds, and runs every
# test: the game's tests, the browser's page in Chromium, then the engine
# again under AddressSanitizer and UndefinedBehaviorSanitizer with the fuzz
# targets and a short soak run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each part says when it ends and how long it took, so that a slow run shows
# where its time went.
debut=$SECONDS
partie() { echo "== $1 ($((SECONDS - debut)) s)"; }

scripts/install-deps.sh
partie "paquets installés"

# The code's format, before anything is built: a file that differs from
# clang-format's output fails the run, with the places shown.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# Warnings are errors here, for GCC and for Clang below. The tests run as
# many at a time as there are cores; those that drive a real window under Xvfb
# run alone (RUN_SERIAL), as a player's machine would.
scripts/build.sh -DTOVIK_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
partie "jeu construit"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
partie "tests du jeu passés"

# The browser's page: built to WebAssembly (build-web/), played in Debian's
# headless Chromium as a player at the keyboard, and its board compared with
# the desktop's, pixel for pixel.
scripts/web.sh --build
tests/web/test_navigateur.py
tests/web/test_pixels.py build/tovik-desktop-board build/assets
partie "page essayée dans Chromium"

# The sanitizer build: no window, clang for libFuzzer.
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVIK_QT=OFF -DTOVIK_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DTOVIK_FUZZ_SECONDES="${TOVIK_FUZZ_SECONDES:-30}" >/dev/null
cmake --build build-san
partie "moteur construit avec les sanitizers"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Some checks run in the game's build only: they check the levels and the
# lost-level verdict, not memory, and play the same code again and again, so
# under the sanitizers they would take a quarter of an hour for nothing new:
# the two searches that ask the solver, board after board, whether a level
# called lost still has a win, and the sweeps over the twenty levels' wins
# (every key late, each natural mistake, the memory of the last fall, the
# first look). Each way of playing they use still runs here, in the quick
# level checks on their fixtures, the soak and the fuzz targets.
(cd build-san && ctest --output-on-failure -j"$(nproc)" \
  -E '^(Impasse\.JamaisPerduQuandUneVictoireReste|ImpasseDesNiveaux\.ErreursLeLongDesVictoires|niveaux\.(retards|impasses|memoire|premier_regard))$')
partie "tests avec les sanitizers passés"
