# What the benchmark scripts measure and how they report it; sourced.
#   maintenant          the time now, in seconds
#   rss PID             a process's resident memory, in MiB
#   cpu20 PID           its CPU over the next 20 s, in % of a core
#   stats N...          min / median / max
#   mediane N...        the median
#   verifier NAME MEDIAN LIMIT   says whether a budget is met; a missed one
#                       sets echec=1, the script's exit status

maintenant() { date +%s.%N; }
TCK=$(getconf CLK_TCK)
tics() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
cpu20() {
  local a b; a=$(tics "$1"); sleep 20; b=$(tics "$1")
  echo "($b - $a) * 100 / $TCK / 20" | bc -l
}

stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%.3f / %.3f / %.3f", v[1], m, v[NR]}'; }
mediane() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

echec=0
verifier() {
  if [ "$(echo "$2 < $3" | bc -l)" = 1 ]; then echo "budget met:    $1 (median $2 < $3)";
  else echo "BUDGET MISSED: $1 (median $2, limit $3)"; echec=1; fi
}
