#!/usr/bin/env bash
# What the music costs with a real sound server: a private PulseAudio playing
# into a null sink (no sound card needed), the game under Xvfb, idle in level 1.
# Reports, over 20 s: the game's CPU and resident memory with the music
# playing, the same after Musique > Arrêter, the streams open on the server,
# the delay from the main window to the first sound on the sink, and the
# floor: paplay streaming the same tune rendered beforehand.
# Usage: bench/musique.sh [RUNS] (default 3). Needs the built game in build/.
# Exits non-zero when a budget is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
JEU=$PWD/build/tovik
[ -x "$JEU" ] || { echo "build/tovik is missing: run scripts/build.sh" >&2; exit 2; }
for c in Xvfb xdotool pulseaudio pactl parec paplay bc od; do
  command -v $c >/dev/null || { echo "needs $c (scripts/install-deps.sh)" >&2; exit 2; }
done
RENDRE=$PWD/build/tovik-render-wav
[ -x "$RENDRE" ] || { echo "build/tovik-render-wav is missing: run scripts/build.sh" >&2; exit 2; }

travail=$(mktemp -d)
pids=()
fin() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap fin EXIT

# The sound server, found by every program started with this XDG_RUNTIME_DIR.
export XDG_RUNTIME_DIR=$travail/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
pulseaudio -n --exit-idle-time=-1 --daemonize=no --disallow-exit --log-target=stderr \
  -L "module-null-sink sink_name=nul" -L "module-native-protocol-unix auth-anonymous=1" \
  2>"$travail/pulseaudio.log" &
pids+=($!)
for _ in $(seq 100); do pactl list short sinks 2>/dev/null | grep -q nul && break; sleep 0.05; done
pactl list short sinks | grep -q nul || { echo "the private PulseAudio did not start" >&2; exit 2; }
flux() { pactl list short sink-inputs | wc -l; }

. scripts/xvfb.sh
XVFB_ECRAN=1280x900x24 ATTENTE=20 ATTENTE_PAS=0.003
xvfb_demarrer
pids+=("$XVFB_PID")

. bench/mesures.sh
# The first frame above a whisper in a raw 16-bit stereo recording, in seconds.
premier_son() {
  od -An -v -td2 -w4 "$1" | awk -v r=44100 '{ if ($1 > 30 || $1 < -30 || $2 > 30 || $2 < -30) { printf "%.3f", (NR - 1) / r; found = 1; exit } } END { if (!found) print "inf" }' || true
}

joue_cpu=(); joue_rss=(); joue_flux=(); arrete_cpu=(); arrete_rss=(); arrete_flux=(); redemarre_flux=(); delai=()
for i in $(seq "$RUNS"); do
  maison=$(mktemp -d -p "$travail")
  HOME=$maison "$JEU" >"$travail/jeu.log" 2>&1 &
  pid=$!
  splash=$(attendre --pid $pid)
  xdotool windowfocus --sync "$splash" key Return
  prompt=$(attendre --name "PRÉNOM DU JOUEUR")
  xdotool windowfocus --sync "$prompt"
  xdotool type --delay 0 "Bench"
  # The sink is recorded from before the name is given: the music opens
  # while level 1 loads.
  parec --latency-msec=10 -d nul.monitor --format=s16le --rate=44100 --channels=2 \
    >"$travail/ecoute.raw" &
  parec_pid=$!
  until [ "$(stat -c %s "$travail/ecoute.raw" 2>/dev/null || echo 0)" -ge 17640 ]; do sleep 0.01; done
  # The recording's first frame, in wall time (176400 bytes a second).
  t_ecoute=$(echo "$(maintenant) - $(stat -c %s "$travail/ecoute.raw") / 176400" | bc -l)
  xdotool key Return
  fenetre=$(attendre --name "Tovik Owning Game ---> Bench")
  t_fenetre=$(maintenant)
  sleep 3
  kill $parec_pid; wait $parec_pid 2>/dev/null || true
  son=$(premier_son "$travail/ecoute.raw")
  delai+=("$(echo "$t_ecoute + $son - $t_fenetre" | bc -l 2>/dev/null || echo 99)")

  sleep 2
  joue_flux+=("$(flux)")
  joue_rss+=("$(rss $pid)")
  joue_cpu+=("$(cpu20 $pid)")

  xdotool windowfocus --sync "$fenetre" key alt+m key a
  sleep 1
  arrete_flux+=("$(flux)")
  arrete_cpu+=("$(cpu20 $pid)")
  arrete_rss+=("$(rss $pid)")

  xdotool windowfocus --sync "$fenetre" key alt+m key d
  sleep 1
  redemarre_flux+=("$(flux)")
  kill $pid; wait $pid 2>/dev/null || true
done

# The floor: the same tune rendered by the game's code to a file, streamed by paplay.
"$RENDRE" assets/mk.mid "$travail/mk.wav"
paplay "$travail/mk.wav" &
paplay_pid=$!
sleep 3
paplay_rss=$(rss $paplay_pid)
paplay_cpu=$(cpu20 $paplay_pid)
kill $paplay_pid; wait $paplay_pid 2>/dev/null || true

echo "tovik music with a private PulseAudio null sink, $RUNS runs, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -r)"
echo "                                                 min / median / max"
echo "first sound on the sink after the main window (s):  $(stats "${delai[@]}")"
echo "music playing, CPU over 20 s (% of a core):         $(stats "${joue_cpu[@]}")"
echo "music playing, resident memory (MiB):               $(stats "${joue_rss[@]}")"
echo "music playing, streams on the server:               $(stats "${joue_flux[@]}")"
echo "after Arrêter, CPU over 20 s (% of a core):         $(stats "${arrete_cpu[@]}")"
echo "after Arrêter, resident memory (MiB):               $(stats "${arrete_rss[@]}")"
echo "after Arrêter, streams on the server:               $(stats "${arrete_flux[@]}")"
echo "after Démarrer, streams on the server:              $(stats "${redemarre_flux[@]}")"
printf 'floor: paplay of the pre-rendered tune, CPU %.3f %%, %s MiB\n' "$paplay_cpu" "$paplay_rss"

verifier "music playing, CPU (%)" "$(mediane "${joue_cpu[@]}")" 0.5
verifier "after Arrêter, CPU (%)" "$(mediane "${arrete_cpu[@]}")" 0.3
verifier "music playing, resident memory (MiB)" "$(mediane "${joue_rss[@]}")" 60
verifier "first sound after the main window (s)" "$(mediane "${delai[@]}")" 1
verifier "streams open after Arrêter" "$(printf '%s\n' "${arrete_flux[@]}" | sort -g | tail -1)" 1
[ "$(printf '%s\n' "${joue_flux[@]}" "${redemarre_flux[@]}" | sort -u)" = 1 ] \
  && echo "budget met:    one stream while the music plays" \
  || { echo "BUDGET MISSED: not exactly one stream while the music plays"; echec=1; }
exit $echec
