#!/usr/bin/env bash
# Installs the Debian packages that are missing, as root or through sudo.
#   install-deps.sh jeu      what building and playing the game need
#   install-deps.sh paquet   that, and what making the Debian package needs
#   install-deps.sh web      what building and serving the browser's page needs
#   install-deps.sh          everything: the game, its tests, tools and checks
set -euo pipefail

jeu=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev                                  # windows, JPEG and GIF reading
  qt6-translations-l10n                         # Qt's own dialogs in French
  fonts-liberation                              # Arial's metrics for the windows' texts
  fonts-dejavu-core                             # Debian's default desktop font, the menus' and boxes'
  libfluidsynth-dev libjack-jackd2-dev timgm6mb-soundfont   # the music
)
paquet=(
  dpkg-dev file                                 # the package and its dependencies
  lintian                                       # the package's checks
)
web=(
  cmake ninja-build emscripten node-acorn       # the engine built to WebAssembly
  fluidsynth timgm6mb-soundfont lame            # the music rendered once, to MP3
  python3                                       # the page served on 127.0.0.1
)
web_tests=(
  chromium chromium-driver python3-selenium     # the page played in a real browser
  python3-pil                                   # its screenshots compared
)
tests=(
  pulseaudio pulseaudio-utils                   # a private sound server for the music's tests
  libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
  clang libclang-rt-14-dev                      # sanitizer and fuzzing builds
  clang-format                                  # the code's format, checked
  xvfb xdotool imagemagick sox bc               # looking at the real window, benchmarks, sound
  openbox                                       # title bars under Xvfb, for the screenshots
  fonts-urw-base35                              # Nimbus Sans: the windows' fit checked with it too
  python3-pil python3-mido                      # artwork and music generators
  desktop-file-utils appstream reuse            # the installed game's checks
  shared-mime-info                              # the packs' file type, checked
)

case "${1:-tous}" in
  jeu) paquets=("${jeu[@]}") ;;
  paquet) paquets=("${jeu[@]}" "${paquet[@]}") ;;
  web) paquets=("${web[@]}") ;;
  tous) paquets=("${jeu[@]}" "${tests[@]}" "${web[@]}" "${web_tests[@]}") ;;
  *) echo "usage: $0 [jeu|paquet|web|tous]" >&2; exit 2 ;;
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
