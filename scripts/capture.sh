#!/usr/bin/env bash
# Takes the README's screenshot, docs/niveau1.png: the game's window on
# level 1, with its title bar (openbox), under Xvfb, from the built game of
# build/ with a fresh home. Needs xvfb, openbox, xdotool and imagemagick
# (scripts/install-deps.sh).
# Usage: scripts/capture.sh [GAME] [PICTURE]
set -euo pipefail
cd "$(dirname "$0")/.."
jeu=$(realpath "${1:-build/tovik}")
image=${2:-docs/niveau1.png}
[ -x "$jeu" ] || { echo "$jeu is missing: run scripts/build.sh" >&2; exit 2; }
. scripts/xvfb.sh

T=$(mktemp -d)
XVFB_PID= WM= PID=
fin() {
  for p in $PID $WM $XVFB_PID; do kill "$p" 2>/dev/null || true; done
  rm -rf "$T"
}
trap fin EXIT
XVFB_ECRAN=1100x800x24 xvfb_demarrer
HOME=$T openbox --sm-disable >/dev/null 2>&1 &
WM=$!
sleep 0.5

# A copy of the game, so that the screenshot's player is not added to the
# build folder's roster.
cp "$jeu" "$T/tovik"
cp -r assets "$T/assets"
mkdir -p "$T/run" && chmod 700 "$T/run"
HOME=$T XDG_RUNTIME_DIR=$T/run "$T/tovik" >/dev/null 2>&1 &
PID=$!
w=$(attendre --pid $PID)
xdotool windowactivate --sync "$w" key a
w=$(attendre --name "PR.*NOM DU JOUEUR")
xdotool windowactivate --sync "$w" key ctrl+a type Camille
xdotool key Return
w=$(attendre --name "Tovik Owning Game ---> Camille")
xdotool windowmove --sync "$w" 20 20
sleep 1
mkdir -p "$(dirname "$image")"
/usr/bin/import -window "$w" -frame "$image"
echo "$image"
