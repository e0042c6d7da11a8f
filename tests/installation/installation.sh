#!/usr/bin/env bash
# The installed game. Installs the build into a temporary prefix (DESTDIR),
# checks what lands there and its desktop files, then plays, under Xvfb, the
# installed game from that prefix made read-only with a fresh home, and an
# unpacked copy of the build folder's game: each reads its levels and keeps
# its roster where it should, and writes nowhere else.
# Usage: installation.sh BUILD_FOLDER SOURCE_FOLDER APPLICATION_ID
set -euo pipefail
construction=$(realpath "$1")
source=$(realpath "$2")
id=$3
. "$source/scripts/xvfb.sh"

T=$(mktemp -d)
XVFB_PID=
jeu=
nettoyer() {
  for p in $jeu $XVFB_PID; do kill "$p" 2>/dev/null || true; done
  chmod -R u+w "$T"
  rm -rf "$T"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

prefixe=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$construction/CMakeCache.txt")
racine=$T/racine
DESTDIR=$racine cmake --install "$construction" >/dev/null
P=$racine$prefixe

# --- What lands in the prefix, and nothing else.
[ -x "$P/bin/tovik" ] || echec "no bin/tovik"
# The programs installed are those a launcher starts: no test, tool or
# benchmark.
lances=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$P"/share/applications/*.desktop | sort -u)
[ "$(ls "$P/bin")" = "$lances" ] ||
  echec "bin/ holds $(ls "$P/bin" | tr '\n' ' '), the launchers start $(echo $lances)"
d=$P/share/tovik
for n in $(seq 1 20); do [ -s "$d/Level $n.txt" ] || echec "no Level $n.txt"; done
[ -s "$d/mk.mid" ] && [ -s "$d/demonspic1.jpg" ] || echec "no music or splash picture"
images=$(find "$d" -maxdepth 1 -type f -iregex '.*\.\(jpg\|gif\)' | wc -l)
[ "$images" -eq 20 ] || echec "$images pictures in share/tovik, 20 expected"
[ "$(find "$d" -mindepth 1 | wc -l)" -eq 41 ] || echec "share/tovik holds more: $(ls "$d" | tr '\n' ' ')"
[ -f "$P/share/applications/$id.desktop" ] || echec "no desktop entry"
[ -f "$P/share/metainfo/$id.metainfo.xml" ] || echec "no AppStream metadata"
[ -f "$P/share/man/man6/tovik.6" ] || echec "no manual page"
[ -f "$P/share/mime/packages/$id.xml" ] || echec "no file type for the packs"
for s in 16 22 24 32 48 64 128 256; do
  icone=$P/share/icons/hicolor/${s}x${s}/apps/$id.png
  [ "$(identify -format '%m %wx%h' "$icone" 2>/dev/null)" = "PNG ${s}x${s}" ] || echec "icon $icone"
done
autres=$(cd "$P" && find . -type f | sed 's|^\./||' |
  grep -Ev '^(bin/[^/]+|share/tovik/[^/]+|share/applications/[^/]+\.desktop|share/metainfo/[^/]+\.metainfo\.xml|share/mime/packages/[^/]+\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png|share/man/man6/[^/]+\.6)$' || true)
[ -z "$autres" ] || echec "installed, but not part of the game: $autres"

# --- The desktop files: every launcher is valid and has its icon; one id.
for f in "$P"/share/applications/*.desktop; do
  desktop-file-validate "$f" || echec "desktop-file-validate $f"
  icone=$(sed -n 's/^Icon=//p' "$f")
  [ "$icone" = "$(basename "$f" .desktop)" ] || echec "$f: Icon=$icone is not its id"
  [ -f "$P/share/icons/hicolor/48x48/apps/$icone.png" ] || echec "$f: no icon $icone"
done
# A pack file is of the game's type, which the game's entry takes.
cp -r "$P/share/mime" "$T/mime"
update-mime-database "$T/mime" >"$T/mime.txt" 2>&1 || { cat "$T/mime.txt"; echec "update-mime-database"; }
grep -q '^50:application/x-tovik-recueil:\*\.tovik$' "$T/mime/globs2" || echec "*.tovik is not a pack"
grep -q '^MimeType=application/x-tovik-recueil;$' "$P/share/applications/$id.desktop" &&
  grep -q '^Exec=tovik %f$' "$P/share/applications/$id.desktop" || echec "the game does not open a pack"
meta=$P/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$meta" >"$T/appstream.txt" 2>&1 ||
  { cat "$T/appstream.txt"; echec "appstreamcli validate"; }
grep -q "<id>$id</id>" "$meta" &&
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
  echec "metadata: id or launchable is not $id"

# --- Every file of the sources says its licence.
(cd "$source" && reuse lint >"$T/reuse.txt" 2>&1) || { cat "$T/reuse.txt"; echec "reuse lint"; }

# --- Playing: start, the name, level 1, then Fichier > Quitter, which saves
# the roster, and Oui.
xvfb_demarrer
# jouer NAME PROGRAM [WRAPPER...]: plays as NAME in an empty working folder,
# with the home and data folders of $maison.
jouer() {
  local nom=$1 programme=$2
  shift 2
  mkdir -p "$maison" "$T/ici" "$T/cache" "$T/run"
  chmod 700 "$T/run"
  (cd "$T/ici" && exec env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    HOME="$maison" XDG_DATA_HOME="$maison/donnees" XDG_CACHE_HOME="$T/cache" \
    XDG_RUNTIME_DIR="$T/run" "$@" "$programme" >"$T/sortie.txt" 2>&1) &
  jeu=$!
  local w w2=
  w=$(attendre --pid $jeu) || { cat "$T/sortie.txt"; echec "no splash"; }
  xdotool windowfocus --sync "$w" key a
  # xdotool matches names byte by byte in its own C locale: no accent here.
  w=$(attendre --name "PR.*NOM DU JOUEUR") || echec "no name prompt"
  xdotool windowfocus --sync "$w" key ctrl+a type "$nom"
  xdotool key Return
  # The caption is set once level 1 and its pictures have been read.
  w=$(attendre --name "Tovik Owning Game ---> $nom") || { cat "$T/sortie.txt"; echec "no level 1"; }
  # A busy machine may open the menu after the q has gone: then try again.
  local essai
  for essai in 1 2 3 4 5; do
    xdotool windowfocus --sync "$w" key alt+f
    sleep 0.5
    xdotool key q
    w2=$(ATTENTE=4 attendre --name "FIN DE PARTIE" 2>/dev/null) && break
    xdotool key Escape
  done
  [ -n "${w2:-}" ] || echec "no quit prompt"
  w=$w2
  xdotool windowfocus --sync "$w" key Return
  local statut=0
  wait $jeu || statut=$?
  jeu=
  [ $statut -eq 0 ] || { cat "$T/sortie.txt"; echec "the game ended with status $statut"; }
  [ -z "$(ls -A "$T/ici")" ] || echec "the game wrote in its working folder"
}
fiche() { printf '"%s"\r\n"1"\r\n' "$1"; }

# The installed game, its prefix read-only: also for root, through a
# read-only bind mount in a mount namespace of its own where one can be made.
chmod -R a-w "$racine"
etat() { (cd "$racine" && find . -printf '%p %s %T@ %m\n' | sort); }
etat >"$T/avant.txt"
enveloppe=()
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  enveloppe=(unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"'
             "$racine")
fi
maison=$T/maison
jouer Camille "$P/bin/tovik" "${enveloppe[@]}"
etat | diff "$T/avant.txt" - || echec "the installed game changed its prefix"
registre=$maison/donnees/tovik/Utilisateur.txt
[ "$(cat "$registre" 2>/dev/null)" = "$(fiche Camille)" ] || echec "no roster in \$XDG_DATA_HOME/tovik"
[ "$(cd "$maison" && find . -type f)" = ./donnees/tovik/Utilisateur.txt ] ||
  echec "the installed game wrote elsewhere in the home: $(cd "$maison" && find . -type f)"

# An unpacked copy of the build folder's game: the roster stays beside its
# data, the home is not touched.
copie=$T/copie
mkdir -p "$copie"
cp "$construction/tovik" "$copie/"
cp -r "$source/assets" "$copie/assets"
maison=$T/maison2
jouer Basile "$copie/tovik"
[ "$(cat "$copie/assets/Utilisateur.txt" 2>/dev/null)" = "$(fiche Basile)" ] ||
  echec "no roster beside the build folder's data"
[ -z "$(find "$maison" -type f)" ] || echec "the build folder's game wrote in the home"
echo "installation: tree, desktop entry, metadata, licences, installed and build-folder rosters OK"
