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

runs=3
now() { date +%s.%N; }
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s }'; }

# Best of $runs wall-clock seconds of: cp, then fsync of the copy.
time_copy() {
  local src=$1 best=""
  for ((i = 0; i < runs; i++)); do
    rm -f "$tmp/work/COPY"
    sync
    local t0 t1
    t0=$(now)
    cp "$src" "$tmp/work/COPY"
    sync "$tmp/work/COPY"
    t1=$(now)
    best=$(awk -v a="$best" -v b="$(awk -v x="$t0" -v y="$t1" 'BEGIN { print y - x }')" \
      'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  rm -f "$tmp/work/COPY"
  echo "$best"
}

# Best of $runs wall-clock seconds of kelvan on a fresh copy, and its largest peak RSS (KiB).
time_kelvan() {
  local src=$1 best="" rss=0
  for ((i = 0; i < runs; i++)); do
    cp "$src" "$tmp/work/PUFFER"
    sync
    local t0 t1 kib
    t0=$(now)
    (cd "$tmp/work" && /usr/bin/time -f "%M" -o "$tmp/rss" "$kelvan" PUFFER /TL >"$tmp/out")
    t1=$(now)
    kib=$(tail -n 1 "$tmp/rss")
    ((kib > rss)) && rss=$kib
    best=$(awk -v a="$best" -v b="$(awk -v x="$t0" -v y="$t1" 'BEGIN { print y - x }')" \
      'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  summary=$(grep -a "Mails bearbeitet" "$tmp/out" || grep -a "Fehler" "$tmp/out" || true)
  rm -f "$tmp/work/PUFFER"
  echo "$best $rss"
}

report() {
  local name=$1 src=$2
  local bytes copy k
  bytes=$(stat -c %s "$src")
  copy=$(time_copy "$src")
  read -r k rss < <(time_kelvan "$src")
  time_kelvan "$src" >/dev/null  # for the summary line of the last run
  printf '%-28s %8.1f MiB  cp+sync %6.3f s  kelvan %6.3f s  Faktor %5.2f  RSS %6.1f MiB  (%s)\n' \
    "$name" "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$copy" "$k" \
    "$(awk -v a="$k" -v b="$copy" 'BEGIN { print a / b }')" \
    "$(awk -v r="$rss" 'BEGIN { print r / 1024 }')" "$summary"
}

echo "Tearlinemodul: kelvan PUFFER /TL gegen cp + sync (bestes von $runs Läufen)"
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
