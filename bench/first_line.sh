#!/usr/bin/env bash
# Times kelvan finishing an echomail whose first line (the marker line) is 1, 5 and 50 MB
# long, under FastRun and without a terminal. The work grows with the line's length, so
# 50 MB should take about ten times what 5 MB takes, well under a second.
#   bench/first_line.sh <build directory> [runs]
set -euo pipefail

build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [Läufe]"}" && pwd)
runs=${2:-3}
kelvan=$build/kelvan
[[ -x $kelvan ]] || { echo "fehlt: $kelvan" >&2; exit 1; }

tmp=$(mktemp -d /tmp/kvn-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/kelvan" "$tmp/home" "$tmp/xp"
export KELVAN_DIR=$tmp/kelvan/ HOME=$tmp/home XP=$tmp/xp
printf 'FastRunEM = Yes\r\n' >"$tmp/kelvan/KELVAN.INI"
printf '#SIGNATUR Privat\r\nHans\r\n#END\r\n' >"$tmp/kelvan/KELVAN.SIG"

now() { date +%s.%N; }
since() { awk -v x="$1" -v y="$(now)" 'BEGIN { printf "%.4f", y - x }'; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

for mb in 1 5 50; do
  { printf '$KVN-EM /ECHO/TEST '; head -c $((mb << 20)) /dev/zero | tr '\0' x; printf '\r\nHallo\r\n'; } \
    >"$tmp/message"
  best=""
  for ((i = 0; i < runs; i++)); do
    cp "$tmp/message" "$tmp/MSG.TXT"
    t0=$(now)
    "$kelvan" "$tmp/MSG.TXT" </dev/null >/dev/null
    best=$(least "$best" "$(since "$t0")")
  done
  head -c 5 "$tmp/MSG.TXT" | grep -q Hallo || { echo "Nachricht nicht fertig (${mb} MB)" >&2; exit 1; }
  printf 'Erste Zeile %3d MB       Nachricht fertig in %6.3f s\n' "$mb" "$best"
done
