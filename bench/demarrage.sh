#!/usr/bin/env bash
# Start-up, memory and idle load of the real game, under Xvfb, as a player
# meets them: time until the splash is mapped, time from the splash's key to
# level 1 on screen (name typed), resident memory after 5 s in level 1, and
# the CPU used over 20 s idle in level 1 with both timers running.
# Usage: bench/demarrage.sh [RUNS] (default 5). Needs the built game in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
JEU=$PWD/build/tovik
[ -x "$JEU" ] || { echo "build/tovik is missing: run scripts/build.sh" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs xvfb and xdotool" >&2; exit 2; }

# Xvfb picks a free display itself and tells which.
. scripts/xvfb.sh
XVFB_ECRAN=1280x900x24 ATTENTE=20 ATTENTE_PAS=0.003
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
xvfb_demarrer
. bench/mesures.sh

if [ -e /dev/snd ]; then SON="this machine has a sound device"; else SON="no sound device on this machine: the music component is loaded and plays silently"; fi
accueil=() ; niveau1=() ; memoire=() ; cpu=()
for i in $(seq "$RUNS"); do
  maison=$(mktemp -d)
  t0=$(maintenant)
  HOME=$maison XDG_RUNTIME_DIR=$maison "$JEU" >/dev/null 2>&1 &
  pid=$!
  splash=$(attendre --pid $pid)
  t1=$(maintenant)
  accueil+=("$(echo "$t1 - $t0" | bc -l)")

  xdotool windowfocus --sync "$splash" key Return
  t2=$(maintenant)
  prompt=$(attendre --name "PRÉNOM DU JOUEUR")
  xdotool windowfocus --sync "$prompt"
  xdotool type --delay 0 "Bench"
  xdotool key Return
  attendre --name "Tovik Owning Game ---> Bench" >/dev/null
  t3=$(maintenant)
  niveau1+=("$(echo "$t3 - $t2" | bc -l)")

  sleep 5
  memoire+=("$(rss $pid)")
  cpu+=("$(cpu20 $pid)")
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$maison"
done

echo "tovik start-up and idle, $RUNS runs, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -r)"
echo "$SON"
echo "splash mapped after exec (s), min/median/max:         $(stats "${accueil[@]}")"
echo "level 1 shown after the key and the name (s):        $(stats "${niveau1[@]}")  (includes typing the name)"
echo "resident memory after 5 s in level 1 (MiB):          $(stats "${memoire[@]}")"
echo "CPU over 20 s idle in level 1 (% of a core):         $(stats "${cpu[@]}")"

verifier "splash mapped (s)" "$(mediane "${accueil[@]}")" 0.10
verifier "resident memory (MiB)" "$(mediane "${memoire[@]}")" 60
verifier "idle CPU (%)" "$(mediane "${cpu[@]}")" 0.5
exit $echec
