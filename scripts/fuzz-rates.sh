#!/usr/bin/env bash
# How fast each libFuzzer target runs: each (all, or those named) runs alone for
# FUZZ_SECONDS (default 20) from its corpus, as `make fuzz` starts it, new inputs going to
# a scratch folder, FUZZ_ROUNDS times (default 3); prints the median of libFuzzer's
# average executions a second beside the goal of the in-memory targets (5,000).
#   scripts/fuzz-rates.sh [name...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
rounds=${FUZZ_ROUNDS:-3}
build=${FUZZ_BUILD:-build-fuzz}
source scripts/fuzz-build.sh
root=$PWD
if (($# > 0)); then targets=$(printf 'fuzz_%s\n' "$@"); else targets=$fuzz_targets; fi
cmake --build "$build" -j "$(nproc)" --target $targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-20s %12s  %s\n' Ziel "Laeufe/s" "(Runden)"
for t in $targets; do
  name=${t#fuzz_}
  rates=()
  for ((r = 0; r < rounds; r++)); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    rate=$(cd "$work" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" "$work/out" \
      "$root/tests/fuzz/corpus/$name" 2>&1 | sed -n 's/^stat::average_exec_per_sec: *//p')
    rates+=("${rate:-0}")
  done
  median=$(printf '%s\n' "${rates[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p")
  # The targets that run a writer on real files have no rate goal (tearline_file reads
  # KELVAN.TEA in memory).
  goal="(Ziel >= 5000: $( ((median >= 5000)) && echo erreicht || echo VERFEHLT))"
  case $name in
    boardmak | entries_file | pick_history_file | poll_buffer_file) goal="(auf Dateien, ohne Ziel)" ;;
  esac
  printf '%-20s %12s  (%s)  %s\n' "$name" "$median" "${rates[*]}" "$goal"
done
