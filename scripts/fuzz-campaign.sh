#!/usr/bin/env bash
# A long fuzzing campaign: each libFuzzer target (all, or those named) runs for
# FUZZ_RUNS executions (default 10,000,000) or FUZZ_SECONDS (default 3600), whichever
# comes first, FUZZ_PARALLEL (default 3) at a time at the lowest priority. Each starts
# from its corpus in tests/fuzz/corpus/NAME/; of what it found, the inputs that add
# coverage (-merge=1) join that corpus, which so stays small. One table row per target goes to the results file:
# executions, seconds, libFuzzer's cov and ft at the end, and how it ended.
#   scripts/fuzz-campaign.sh [name...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_RUNS:-10000000}
seconds=${FUZZ_SECONDS:-3600}
parallel=${FUZZ_PARALLEL:-3}
build=${FUZZ_BUILD:-build-campaign}
source scripts/fuzz-build.sh
root=$PWD
all=$fuzz_targets
if (($# > 0)); then targets=$(printf 'fuzz_%s\n' "$@"); else targets=$all; fi
nice -n 19 cmake --build "$build" -j "$parallel" --target $targets
out=$build/campaign
mkdir -p "$out"
results=$out/results.md
commit=$(git rev-parse --short HEAD)

campaign() {
  local name=$1 bin=$build/fuzz/fuzz_$1
  local work=$out/$name log=$out/$name.log corpus=$root/tests/fuzz/corpus/$name
  rm -rf "$work" "$work.merged"
  mkdir -p "$work" "$work.merged" "$corpus" "$out/artifacts/$name"
  local status=ok
  ( cd "$out" && nice -n 19 "$bin" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/$name/" \
      "$work" "$corpus" >"$log" 2>&1 ) || status=FAILED
  local execs secs cov ft
  # A run that stopped early may lack some of these lines.
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  if [[ $status == ok ]]; then
    # The inputs kept so far stay as they are (the named seeds among them); of the
    # campaign's finds only those that add coverage join them.
    cp -p "$corpus"/* "$work.merged"/ 2>/dev/null || true
    ( cd "$out" && nice -n 19 "$bin" -merge=1 "$work.merged" "$work" >"$log.merge" 2>&1 )
    rm -rf "$corpus"
    mv "$work.merged" "$corpus"
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "${execs:-?}" "${secs:-?}" \
    "${cov:-?}" "${ft:-?}" "$(ls "$corpus" | wc -l)" "$status ($commit)" >>"$results"
  echo "fuzz campaign $name: $status, ${execs:-?} executions in ${secs:-?} s"
}

running=0
for t in $targets; do
  if ((running >= parallel)); then wait -n || true; running=$((running - 1)); fi
  campaign "${t#fuzz_}" &
  running=$((running + 1))
done
wait
echo "Ergebnisse: $results"
