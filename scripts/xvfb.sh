# Shared by the scripts that drive the real game under Xvfb (sourced).
# xvfb_demarrer: starts Xvfb on a display it picks itself, exports DISPLAY and
# XVFB_PID (screen size: XVFB_ECRAN). attendre ARGS...: waits until a visible
# window matches (xdotool search arguments), prints its id; ATTENTE seconds at
# most, polling every ATTENTE_PAS seconds (the benchmarks time that moment).

xvfb_demarrer() {
  local numero
  numero=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${XVFB_ECRAN:-1280x1024x24}" -nolisten tcp 3>"$numero" \
    >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$numero" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -1 "$numero")
  rm -f "$numero"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  return 1
}

attendre() {
  local fin=$(($(date +%s) + ${ATTENTE:-30})) w
  while [ "$(date +%s)" -lt $fin ]; do
    w=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep "${ATTENTE_PAS:-0.05}"
  done
  echo "no window: $*" >&2
  return 1
}
