#!/usr/bin/env bash
# Times `kelvan PUFFER /TL` against a durable copy of the same buffer (cp, then sync of the
# copy) and shows the ratio and the peak resident memory of kelvan:
#   1. 120,000 realistic mails (about 100 MiB)   goal: at most 1.5 times the copy, 16 MiB
#   2. ten times that (1.2 million mails)        goal: the same memory
#   3. a single mail of 500 MiB                  goal: the same memory
#
#   bench/tearline.sh <build directory> [scale]
# The build directory holds kelvan and make_poll_buffer. `scale` (default 1) multiplies
# the sizes, e.g. 0.1 for a quick look. Everything is generated in /tmp and removed again.
# Copy and rewrite take turns, so that both meet the same load of the machine; the best
# of each is shown.
set -euo pipefail

build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [Faktor]"}" && pwd)
scale=${2:-1}
kelvan=$build/kelvan
gen=$build/make_poll_buffer
for tool in "$kelvan" "$gen" /usr/bin/time; do
  [[ -x $tool ]] || { echo "fehlt: $tool" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/kvn-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/kelvan" "$tmp/home" "$tmp/work"
export KELVAN_DIR=$tmp/kelvan/ HOME=$tmp/home
"$gen" tearlines "$tmp/kelvan/KELVAN.TEA" 1000

runs=5
now() { date +%s.%N; }
since() { awk -v x="$1" -v y="$(now)" 'BEGIN { printf "%.4f", y - x }'; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s }'; }

# cp, then fsync of the copy.
time_copy() {
  rm -f "$tmp/work/COPY"
  sync
  local t0
  t0=$(now)
  cp "$1" "$tmp/work/COPY"
  sync "$tmp/work/COPY"
  since "$t0"
  rm -f "$tmp/work/COPY"
}

# kelvan on a fresh copy; its peak RSS (KiB) goes to $tmp/rss, its console to $tmp/out.
time_kelvan() {
  cp "$1" "$tmp/work/PUFFER"
  sync
  local t0
  t0=$(now)
  (cd "$tmp/work" && /usr/bin/time -f "%M" -o "$tmp/rss" "$kelvan" PUFFER /TL >"$tmp/out")
  since "$t0"
  rm -f "$tmp/work/PUFFER"
}

# Deleting a file as large as the buffer: what replacing the old buffer costs on top of the
# copy (large on file systems mounted with "discard").
time_delete() {
  cp "$1" "$tmp/work/OLD"
  sync
  local t0
  t0=$(now)
  rm "$tmp/work/OLD"
  since "$t0"
}

report() {
  local name=$1 src=$2 copy="" k="" del="" rss=0 kib
  for ((i = 0; i < runs; i++)); do
    copy=$(least "$copy" "$(time_copy "$src")")
    k=$(least "$k" "$(time_kelvan "$src")")
    kib=$(tail -n 1 "$tmp/rss")
    ((kib > rss)) && rss=$kib
    del=$(least "$del" "$(time_delete "$src")")
  done
  printf '%-22s %7.1f MiB  cp+sync %6.3f s  kelvan %6.3f s  Faktor %5.2f  RSS %5.1f MiB  rm %5.3f s  (%s)\n' \
    "$name" "$(awk -v b="$(stat -c %s "$src")" 'BEGIN { print b / 1048576 }')" "$copy" "$k" \
    "$(awk -v a="$k" -v b="$copy" 'BEGIN { print a / b }')" \
    "$(awk -v r="$rss" 'BEGIN { print r / 1024 }')" "$del" \
    "$(grep -a "Mails bearbeitet\|Fehler" "$tmp/out" | tr -d '\n')"
}

echo "Tearlinemodul: kelvan PUFFER /TL gegen cp + sync (jeweils das Beste von $runs Läufen)."
echo "rm: Löschen einer gleich großen Datei, das jedes Ersetzen des alten Puffers mitbezahlt."
mails=$(scaled 120000)
"$gen" buffer "$tmp/buffer.pp" "$mails"
report "$mails Mails" "$tmp/buffer.pp"
rm -f "$tmp/buffer.pp"

mails=$(scaled 1200000)
"$gen" buffer "$tmp/buffer.pp" "$mails"
report "$mails Mails" "$tmp/buffer.pp"
rm -f "$tmp/buffer.pp"

bytes=$(scaled 524288000)
"$gen" single "$tmp/single.pp" "$bytes"
report "eine Mail von $((bytes / 1048576)) MiB" "$tmp/single.pp"
rm -f "$tmp/single.pp"
