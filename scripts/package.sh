#!/usr/bin/env bash
# Makes the Debian package of the game, build-deb/tovik_<version>_<arch>.deb,
# then runs lintian on it. Only the game and its level editor are built (no
# tests, tools or benchmarks), for /usr with the programs in /usr/games as
# Debian wants for games, with Debian's hardening flags.
# Install it with: sudo apt install ./build-deb/tovik_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh paquet

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# A fresh folder: the compiler flags are read only when it is configured.
rm -rf build-deb
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DTOVIK_DEBIAN=ON -DTOVIK_TESTS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-deb --target tovik tovik-editeur tovik_doc_debian
rm -f build-deb/tovik_*.deb
(cd build-deb && cpack -G DEB)
paquet=$(ls build-deb/tovik_*.deb)
echo "Paquet : $paquet"
# Only errors fail the script; warnings and notes are shown.
lintian --fail-on error "$paquet"
