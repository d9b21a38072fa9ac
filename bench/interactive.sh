#!/usr/bin/env bash
# Interactive speed of kelvan: FastRun with 100,000 taglines, 100,000 origins and 10,000
# signature blocks against one-line files (goal: at most 100 ms more), and the bytes and
# time the terminal sees for one Down in the dialog's lists.
#   bench/interactive.sh <build directory> [kelvan] [runs]
# The build directory holds interactive_bench; kelvan defaults to the one beside it.
set -euo pipefail

build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [kelvan] [Läufe]"}" && pwd)
kelvan=${2:-$build/kelvan}
runs=${3:-11}
bench=$build/interactive_bench
for tool in "$kelvan" "$bench"; do
  [[ -x $tool ]] || { echo "fehlt: $tool" >&2; exit 1; }
done
"$bench" --kelvan "$kelvan" --runs "$runs"
