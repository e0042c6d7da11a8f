#!/usr/bin/env bash
# Builds the browser's page into build-web/ and serves it on 127.0.0.1, on
# the port $PORT names (8080 without it), installing what is missing.
#   web.sh           build, then serve until Ctrl+C
#   web.sh --build   build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

# Emscripten's JavaScript tools look for Debian's acorn, which another node
# than Debian's does not see on its own.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIK_WEB=ON >/dev/null
cmake --build build-web

[ "${1:-}" = "--build" ] && exit 0
port="${PORT:-8080}"
echo "Tovik Owning Game : http://127.0.0.1:${port}/"
cd build-web/page
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1
