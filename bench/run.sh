#!/usr/bin/env bash
# Every benchmark of the project, against one build directory (make bench: build-bench).
# Each benchmark is a script of its own beside this one.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-build-bench}

bash "$here/tearline.sh" "$build"
bash "$here/interactive.sh" "$build"
bash "$here/import.sh" "$build"
bash "$here/first_line.sh" "$build"
bash "$here/signature.sh" "$build"
