#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy, tests/.clang-tidy) over every source of src/, tests/ and
# bench/ in the compile database of BUILD, all at once; any finding fails.
#   scripts/lint.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/lint.sh BUILD}
root=$PWD
db=$build/compile_commands.json
[[ -f $db ]] || { echo "no compile database in $build (configure it with cmake first)" >&2; exit 2; }
# The database was written for g++; clang-tidy's front end skips the g++-only warning flags.
grep -o '"file": *"[^"]*"' "$db" | sed 's/^"file": *"//; s/"$//' |
  grep -E "^$root/(src|tests|bench)/" | sort -u |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --use-color=false \
    --warnings-as-errors='*' --extra-arg=-Wno-unknown-warning-option 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed|^Use -header-filter|^Error while processing' >&2) ||
  { echo "clang-tidy found problems (see above)"; exit 1; }
echo "clang-tidy: no findings"
