#!/usr/bin/env bash
# Times kelvan --signature as a mail program starts it, in turn with a program it is
# measured against, and prints the medians beside the goals:
#   the sample files (kelvan --init)              at most  5 ms more than /bin/true
#   100,000 taglines and 10,000 signature blocks  at most 15 ms more than /bin/true
#   the same taglines in fortune form (strfile)   less than fortune picking from them
#   bench/signature.sh <build directory> [runs]
set -euo pipefail

build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [Läufe]"}" && pwd)
runs=${2:-41}
kelvan=$build/kelvan
[[ -x $kelvan ]] || { echo "fehlt: $kelvan" >&2; exit 1; }
fortune=$(command -v fortune || echo /usr/games/fortune)
[[ -x $fortune ]] || { echo "fehlt: fortune (Paket fortune-mod)" >&2; exit 1; }

tmp=$(mktemp -d /tmp/kvn-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home"
export HOME=$tmp/home
unset XP

# One program's run in microseconds, from the shell's own clock: no extra process.
micros() {
  local t0=$EPOCHREALTIME
  "$@" </dev/null >/dev/null
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Medians of A and B, run by turns so that a busy moment costs both alike.
turn_about() {
  local -a a=() b=()
  local i
  for ((i = 0; i < runs; i++)); do
    a+=("$(eval "micros $1")")
    b+=("$(eval "micros $2")")
  done
  printf '%s\n' "${a[@]}" | median
  printf '%s\n' "${b[@]}" | median
}

report() {  # name, kelvan µs, other µs, other's name, goal text, verdict
  printf '%-34s kelvan %7.2f ms  %-9s %7.2f ms  %+7.2f ms  Ziel: %s  %s\n' "$1" \
    "$(awk -v x="$2" 'BEGIN { print x / 1000 }')" "$4" "$(awk -v x="$3" 'BEGIN { print x / 1000 }')" \
    "$(awk -v x="$2" -v y="$3" 'BEGIN { print (x - y) / 1000 }')" "$5" "$6"
}

# The samples, as kelvan --init writes them (shuffles on, NoRepeat = 10).
export KELVAN_DIR=$tmp/samples/
"$kelvan" --init "$KELVAN_DIR" >/dev/null
read -r k t < <(turn_about '"$kelvan" --signature' /bin/true | paste -s -d ' ')
report "Beispieldateien" "$k" "$t" "/bin/true" "<= +5 ms" \
  "$(awk -v k="$k" -v t="$t" 'BEGIN { print (k - t <= 5000) ? "erreicht" : "VERFEHLT" }')"

# The same without NoRepeat: no KELVAN.HIS to replace (and flush) after the pick.
sed -i 's/^NoRepeat *=.*/NoRepeat = 0/' "$KELVAN_DIR/KELVAN.INI"
read -r k t < <(turn_about '"$kelvan" --signature' /bin/true | paste -s -d ' ')
report "Beispieldateien, NoRepeat = 0" "$k" "$t" "/bin/true" "<= +5 ms" \
  "$(awk -v k="$k" -v t="$t" 'BEGIN { print (k - t <= 5000) ? "erreicht" : "VERFEHLT" }')"

# 100,000 taglines, 10,000 blocks of four lines.
export KELVAN_DIR=$tmp/big/
"$kelvan" --init "$KELVAN_DIR" >/dev/null
awk 'BEGIN { for (i = 1; i <= 100000; i++) printf "Tagline Nummer %d: wer zuletzt lacht, hat es nicht eher verstanden\n", i }' \
  >"$KELVAN_DIR/KELVAN.TAG"
awk 'BEGIN { for (i = 1; i <= 10000; i++) printf "#SIGNATUR Block %d\nHans Muster\nMusterweg %d\n12345 Musterstadt\nSternzeit $STARDATE\n#END\n", i, i }' \
  >"$KELVAN_DIR/KELVAN.NMS"
read -r k t < <(turn_about '"$kelvan" --signature' /bin/true | paste -s -d ' ')
report "100.000 Taglines, 10.000 Blöcke" "$k" "$t" "/bin/true" "<= +15 ms" \
  "$(awk -v k="$k" -v t="$t" 'BEGIN { print (k - t <= 15000) ? "erreicht" : "VERFEHLT" }')"

# The same taglines as a fortune file with its strfile index.
awk '{ print; print "%" }' "$KELVAN_DIR/KELVAN.TAG" >"$tmp/taglines"
strfile -s "$tmp/taglines" "$tmp/taglines.dat"
read -r k f < <(turn_about '"$kelvan" --signature' '"$fortune" "$tmp/taglines"' | paste -s -d ' ')
report "dieselben Taglines, fortune" "$k" "$f" "fortune" "< fortune" \
  "$(awk -v k="$k" -v f="$f" 'BEGIN { print (k < f) ? "erreicht" : "VERFEHLT" }')"
