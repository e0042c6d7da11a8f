#!/usr/bin/env bash
# Installs what building and playing need, builds the game, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh jeu
scripts/build.sh -DTOVIK_TESTS=OFF
exec build/tovik "$@"
