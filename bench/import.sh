#!/usr/bin/env bash
# Times `kelvan --import-taglines` over the whole of Debian's German fortunes
# (/usr/share/games/fortunes/de, from fortunes-de) into an empty program directory, and
# a second import that finds every entry present. Goal: well under a second, each.
#   bench/import.sh <build directory> [runs]
set -euo pipefail

build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [Läufe]"}" && pwd)
runs=${2:-5}
kelvan=$build/kelvan
fortunes=/usr/share/games/fortunes/de
[[ -x $kelvan ]] || { echo "fehlt: $kelvan" >&2; exit 1; }
[[ -d $fortunes ]] || { echo "fehlt: $fortunes (Paket fortunes-de)" >&2; exit 1; }

tmp=$(mktemp -d /tmp/kvn-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/kelvan" "$tmp/home"
export KELVAN_DIR=$tmp/kelvan/ HOME=$tmp/home

now() { date +%s.%N; }
since() { awk -v x="$1" -v y="$(now)" 'BEGIN { printf "%.4f", y - x }'; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

first="" second=""
for ((i = 0; i < runs; i++)); do
  rm -f "$tmp/kelvan/KELVAN.TAG"
  t0=$(now)
  "$kelvan" --import-taglines "$fortunes" >"$tmp/out1"
  first=$(least "$first" "$(since "$t0")")
  t0=$(now)
  "$kelvan" --import-taglines "$fortunes" >"$tmp/out2"
  second=$(least "$second" "$(since "$t0")")
done
bytes=$(cat "$fortunes"/* 2>/dev/null | wc -c)
added=$(sed -n 's/^Neu: //p' "$tmp/out1")
printf 'Import fortunes-de      %5.1f MiB  %s neu     erster Lauf %6.3f s  zweiter Lauf %6.3f s  (Ziel: deutlich unter 1 s)\n' \
  "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$added" "$first" "$second"
