#!/usr/bin/env bash
# Speed of the tearline mode: kelvan PUFFER /TL against a durable replacement of the same
# buffer (cp, sync, mv, sync of the folder) and its CPU time against a Perl script that
# stamps the same buffer; see bench/tearline/main.cc for the cases and their goals.
#   bench/tearline.sh <build directory> [scale] [runs]
# The build directory holds kelvan, make_poll_buffer and tearline_bench. `scale` (default 1)
# multiplies the sizes, e.g. 0.1 for a quick look. The files go to a temporary directory
# in /tmp (KVN_BENCH_DIR to choose another; it must lie on a disk) and are removed again.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?"Aufruf: $0 <Build-Verzeichnis> [Faktor] [Paare]"}" && pwd)
scale=${2:-1}
runs=${3:-9}
for tool in "$build/kelvan" "$build/make_poll_buffer" "$build/tearline_bench"; do
  [[ -x $tool ]] || { echo "fehlt: $tool" >&2; exit 1; }
done
command -v perl >/dev/null || { echo "fehlt: perl" >&2; exit 1; }
# Removed here as well, so that a bench stopped half-way (Ctrl+C, a closed pipe) leaves
# no gigabyte behind.
tmp=$(mktemp -d "${KVN_BENCH_DIR:-/tmp}/kvn-tearline-bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$build/tearline_bench" --kelvan "$build/kelvan" --gen "$build/make_poll_buffer" \
  --perl-script "$here/stamp.pl" --scale "$scale" --runs "$runs" --dir "$tmp"
