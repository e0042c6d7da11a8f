#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when
# they are missing. Runs as root, or through sudo.
set -euo pipefail

paquets=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev                                  # windows, JPEG and GIF reading
  fonts-liberation                              # Arial's metrics for the windows' texts
  libfluidsynth-dev libjack-jackd2-dev timgm6mb-soundfont   # the music
  pulseaudio pulseaudio-utils                   # a private sound server for the music's tests
  libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
  clang libclang-rt-14-dev                      # sanitizer and fuzzing builds
  xvfb xdotool imagemagick sox bc               # looking at the real window, benchmarks, sound
  python3-pil python3-mido                      # artwork and music generators
)

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation de : ${manquants[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${manquants[@]}"
