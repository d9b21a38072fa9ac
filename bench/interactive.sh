#!/usr/bin/env bash
# Interactive speed of kelvan for 10,000, 100,000 and 1,000,000 entries against one-line
# files: FastRun time and peak memory, the dialog's first screen, and the bytes and time
# the terminal sees for one Down in the dialog's lists; each beside its goal.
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
