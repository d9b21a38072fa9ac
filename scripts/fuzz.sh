#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60),
# all at once, each on its corpus in tests/fuzz/corpus/NAME/ (new finds are kept there).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
# $build is absolute from here on: the targets run in a scratch directory.
source scripts/fuzz-build.sh
root=$PWD
targets=$fuzz_targets
cmake --build "$build" -j "$(nproc)" --target $targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for t in $targets; do
  name=${t#fuzz_}
  corpus=tests/fuzz/corpus/$name
  mkdir -p "$corpus"
  # New inputs go to a scratch corpus in CI, so that a run leaves the tree as it was.
  if [[ -n ${CI:-} ]]; then out="$work/$name"; mkdir -p "$out"; else out=$root/$corpus; fi
  # An input that broke a property is kept in the build tree, whatever the target's
  # current directory was when it stopped.
  artifacts="$build/fuzz/artifacts/$name"
  mkdir -p "$artifacts"
  ( cd "$work" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=0 -artifact_prefix="$artifacts/" "$out" "$root/$corpus" \
      >"$work/$name.log" 2>&1 ) &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  name=${entry#*:}
  if wait "$pid"; then
    echo "fuzz $name: ok ($seconds s)"
  else
    echo "fuzz $name: FAILED (input kept in $build/fuzz/artifacts/$name/)"
    tail -n 40 "$work/$name.log"
    failed=1
  fi
done
exit $failed
