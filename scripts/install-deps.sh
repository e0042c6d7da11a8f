#!/usr/bin/env bash
# Installs the Debian packages that are missing, as root or through sudo.
#   install-deps.sh jeu      what building and playing the game need
#   install-deps.sh paquet   that, and what making the Debian package needs
#   install-deps.sh          everything: the game, its tests, tools and checks
set -euo pipefail

jeu=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev                                  # windows, JPEG and GIF reading
  qt6-translations-l10n                         # Qt's own dialogs in French
  fonts-liberation                              # Arial's metrics for the windows' texts
  libfluidsynth-dev libjack-jackd2-dev timgm6mb-soundfont   # the music
)
paquet=(
  dpkg-dev file                                 # the package and its dependencies
  lintian                                       # the package's checks
)
tests=(
  pulseaudio pulseaudio-utils                   # a private sound server for the music's tests
  libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
  clang libclang-rt-14-dev                      # sanitizer and fuzzing builds
  clang-format                                  # the code's format, checked
  xvfb xdotool imagemagick sox bc               # looking at the real window, benchmarks, sound
  openbox                                       # title bars under Xvfb, for the screenshots
  python3-pil python3-mido                      # artwork and music generators
  desktop-file-utils appstream reuse            # the installed game's checks
)

case "${1:-tous}" in
  jeu) paquets=("${jeu[@]}") ;;
  paquet) paquets=("${jeu[@]}" "${paquet[@]}") ;;
  tous) paquets=("${jeu[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [jeu|paquet|tous]" >&2; exit 2 ;;
esac

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation de : ${manquants[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Another install running at the same time (a second build, a package
# manager) holds the lock: wait for it rather than fail.
attente=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${attente[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${attente[@]}" install -y --no-install-recommends "${manquants[@]}"
