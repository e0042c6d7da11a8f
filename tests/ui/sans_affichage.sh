#!/usr/bin/env bash
# Without a display, the game and the editor say in French that they need
# one, and end with status 1 (not Qt's English abort).
# Usage: sans_affichage.sh BUILD_FOLDER
set -euo pipefail
construction=$(realpath "$1")
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
for programme in tovik tovik-editeur; do
  statut=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$T" \
    timeout 20 "$construction/$programme" >"$T/sortie.txt" 2>&1 </dev/null || statut=$?
  [ $statut -eq 1 ] || { cat "$T/sortie.txt"; echec "$programme ended with $statut, not 1"; }
  grep -q "^$programme : .* a besoin d'un affichage graphique" "$T/sortie.txt" ||
    { cat "$T/sortie.txt"; echec "$programme said nothing in French"; }
  echo "$programme sans affichage : dit en français, statut 1"
done
