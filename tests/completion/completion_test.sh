#!/usr/bin/env bash
# The bash completion of kelvan and boardmak: each case sets the words typed so far and
# compares what the completion offers (sorted, one line).
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
source "$src/completions/kelvan"
# shellcheck source=/dev/null
source "$src/completions/boardmak"
cd "$work" && touch MSG.TXT PUFFER notiz.txt && mkdir fortunes

failures=0
# expect FUNCTION "WORD WORD ... CURRENT" EXPECTED
expect() {
  local fn=$1 expected=$3
  read -r -a COMP_WORDS <<<"$2"
  [[ $2 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$fn"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  got=${got% }
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$2' gives '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

expect _kelvan "kelvan --ch" "--check-setup"
expect _kelvan "kelvan --im" "--import-origins --import-taglines"
expect _kelvan "kelvan -" "--check-setup --help --import-origins --import-taglines --init --version -V -h"
expect _kelvan "kelvan M" "MSG.TXT"
expect _kelvan "kelvan P" "PUFFER"
expect _kelvan "kelvan PUFFER " "/CHECK /LOG /TL"
expect _kelvan "kelvan PUFFER /t" "/TL"
expect _kelvan "kelvan PUFFER /TL " "/CHECK /LOG"
expect _kelvan "kelvan PUFFER /TL /LOG " "/CHECK"
expect _kelvan "kelvan --import-taglines f" "fortunes"
expect _kelvan "kelvan --import-taglines fortunes --" "--charset --dry-run --max-length"
expect _kelvan "kelvan --import-origins x --charset L" "Latin-1 Latin-9"
expect _kelvan "kelvan --import-origins x --max-length " ""
expect _kelvan "kelvan --init f" "fortunes"
expect _boardmak "boardmak --" "--diff --help --merge --version"
expect _boardmak "boardmak --merge " ""

# The completions are bound to the programs' names.
complete -p kelvan | grep -- '-F _kelvan' >/dev/null || { echo "FAIL: kelvan not bound"; failures=$((failures + 1)); }
complete -p boardmak | grep -- '-F _boardmak' >/dev/null || { echo "FAIL: boardmak not bound"; failures=$((failures + 1)); }
((failures == 0)) && echo "completion test passed"
exit $((failures > 0))
