#!/usr/bin/env bash
# What a player keeps, in the real window under Xvfb and openbox, each way he
# may leave: a player recorded at level 15 wins level 1 again and quits (the
# roster still says 15); a player wins level 1 and closes the window with
# Alt+F4, or the system ends the game (SIGTERM), or a new game is started for
# another player, or the X server ends under it: the roster says 2 for him
# each time. The levels are those of a folder of the test's own, whose
# progress is kept apart: the game's roster is only checked once, at first.
# Usage: progression.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
construction=$(realpath "$1")
source=$(realpath "$2")
. "$source/scripts/xvfb.sh"

T=$(mktemp -d)
XVFB_PID=
WM_PID=
jeu=
nettoyer() {
  for p in $jeu $WM_PID $XVFB_PID; do kill "$p" 2>/dev/null || true; done
  rm -rf "$T"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# A copy of the build folder's game, its roster beside its data.
copie=$T/copie
mkdir -p "$copie"
cp "$construction/tovik" "$copie/"
cp -r "$construction/assets" "$copie/assets"
rm -f "$copie/assets/Utilisateur.txt"
registre=$copie/assets/Utilisateur.txt
# Levels of one's own: level 1 is won at the first world step (Tovik stands
# on Raine, no ball is left); level 2 is never won.
niveaux=$T/niveaux
mkdir -p "$niveaux"
metal=111111111111111111
{
  printf 'H22222222222222222\r\n511111111111111111\r\n'
  for _ in $(seq 10); do printf '%s\r\n' $metal; done
} >"$niveaux/Level 1.txt"
{
  printf 'H22222222222222222\r\n'
  for _ in $(seq 11); do printf '%s\r\n' $metal; done
} >"$niveaux/Level 2.txt"

xvfb_demarrer
openbox >/dev/null 2>&1 &
WM_PID=$!
sleep 1

# commencer NAME: starts the game, gives the name, waits for the board; the
# window's id in $w.
commencer() {
  mkdir -p "$T/run" && chmod 700 "$T/run"
  env XDG_RUNTIME_DIR="$T/run" QT_QPA_PLATFORM=xcb "$copie/tovik" --niveaux "$niveaux" \
    >"$T/sortie.txt" 2>&1 &
  jeu=$!
  w=$(attendre --pid $jeu) || { cat "$T/sortie.txt"; echec "no splash"; }
  xdotool windowactivate --sync "$w" key a
  donner_le_nom "$1"
}
donner_le_nom() {
  local invite
  # xdotool matches names byte by byte in its own C locale: no accent here.
  invite=$(attendre --name "PR.*NOM DU JOUEUR") || echec "no name prompt"
  xdotool windowactivate --sync "$invite" key ctrl+a type "$1"
  xdotool key Return
  w=$(attendre --name "Tovik Owning Game ---> $1") || { cat "$T/sortie.txt"; echec "no board for $1"; }
  # Level 1 is won at the first world step, 250 ms after it is drawn.
  sleep 1
}
# menu LETTER ITEM TITLE: opens a menu with its access key and picks an item
# with its own, until a window titled TITLE shows (a busy machine may open
# the menu after the item's key has gone).
menu() {
  local essai
  for essai in 1 2 3 4 5; do
    xdotool windowactivate --sync "$w" key "alt+$1"
    sleep 0.5
    xdotool key "$2"
    ATTENTE=4 attendre --name "$3" >/dev/null 2>&1 && return 0
    xdotool key Escape
  done
  echec "no window $3 after alt+$1 $2"
}
# finir STATUS: waits for the game to end with that status.
finir() {
  local statut=0
  wait $jeu || statut=$?
  jeu=
  [ $statut -eq "$1" ] || { cat "$T/sortie.txt"; echec "the game ended with $statut, not $1"; }
}
fiche() { printf '"%s"\r\n"%s"\r\n' "$1" "$2"; }
verifier() { [ "$(cat "$registre")" = "$1" ] || echec "roster: $(cat "$registre"), expected: $1"; }

# A pack's progress stays the pack's: Anna's record of the twenty levels is
# the game's roster's, not touched by what she wins in a folder of her own.
fiche Anna 7 >"$registre"
commencer Anna
menu f q "FIN DE PARTIE"
xdotool key Return
finir 0
verifier "$(fiche Anna 7)"
# From here on, the pack's roster is the one looked at.
registre=$(find "$copie/assets/recueils" -name Utilisateur.txt)
[ -n "$registre" ] || echec "no roster of the pack's own"
verifier "$(fiche Anna 2)"
echo "recueil : sa progression à part, celle du jeu intacte"

# A level-15 player plays level 1 again and quits: Fichier > Quitter > Oui.
fiche Max 15 >"$registre"
commencer Max
menu f q "FIN DE PARTIE"
xdotool key Return
finir 0
verifier "$(fiche Max 15)"
echo "niveau 15 gardé après le niveau 1 gagné et Quitter"

# The frame's close button (Alt+F4 through the window manager).
rm -f "$registre"
commencer Croix
xdotool windowactivate --sync "$w" key alt+F4
finir 0
verifier "$(fiche Croix 2)"
echo "fermeture de la fenêtre : niveau 2 enregistré"

# The system ends the game.
rm -f "$registre"
commencer Terme
kill -TERM $jeu
finir 143
verifier "$(fiche Terme 2)"
echo "SIGTERM : niveau 2 enregistré"

# A new game for another player, who then quits.
rm -f "$registre"
commencer Anna
xdotool windowactivate --sync "$w" key alt+f
sleep 0.5
xdotool key n
donner_le_nom Bert
menu f q "FIN DE PARTIE"
xdotool key Return
finir 0
verifier "$(fiche Anna 2; fiche Bert 2)"
echo "nouvelle partie : Anna garde son niveau 2, Bert a le sien"

# An empty folder is refused before the game opens, in a box.
mkdir -p "$T/vide"
env QT_QPA_PLATFORM=xcb "$copie/tovik" --niveaux "$T/vide" >"$T/sortie.txt" 2>&1 &
jeu=$!
w=$(attendre --name "Tovik Owning Game") || echec "no box for an empty folder"
grep -q "ne contient aucun niveau" "$T/sortie.txt" || echec "nothing said on stderr"
xdotool windowactivate --sync "$w" key Return
finir 2
echo "dossier vide : refusé avant le jeu"

# The display goes first (a logout that ends the X server before the game
# gets a signal): what the player won is in the roster all the same.
rm -f "$registre"
commencer Ecran
kill -TERM "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
statut=0
wait $jeu || statut=$?
jeu=
[ $statut -eq 1 ] || { cat "$T/sortie.txt"; echec "the game ended with $statut, not 1"; }
grep -q "la connexion à l'affichage est perdue" "$T/sortie.txt" ||
  { cat "$T/sortie.txt"; echec "nothing said in French on stderr"; }
verifier "$(fiche Ecran 2)"
echo "affichage perdu : niveau 2 enregistré"
