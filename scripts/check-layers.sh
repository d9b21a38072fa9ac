#!/usr/bin/env bash
# Holds the includes of src/ and tests/ to the layer graph in src/layers.txt: a file may
# include its own folder and the folders below it there, directly or through others.
# Only src/tv/ includes ncurses. Given the build's link file (written by src/CMakeLists.txt),
# each folder's libraries must also link exactly the folders its line names.
#   scripts/check-layers.sh [SOURCE_DIR [LINK_FILE]]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
link_file=${2:-}
graph=$root/src/layers.txt
faults=0

fault() {
  echo "$1"
  faults=$((faults + 1))
}

declare -A direct=()  # folder -> the folders directly below it
order=()
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line == *:* ]] || continue
  folder=${line%%:*}
  folder=${folder//[[:space:]]/}
  direct[$folder]=$(echo ${line#*:})
  order+=("$folder")
done <"$graph"

for folder in "${order[@]}"; do
  for lower in ${direct[$folder]}; do
    [[ -v direct[$lower] ]] || fault "src/layers.txt: $folder names $lower, which has no line"
  done
done
# Every folder of C++ sources is a layer; one of scripts only (src/hooks/) is none.
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  [[ -n $(find "$dir" -type f \( -name '*.cc' -o -name '*.h' \) -print -quit) ]] || continue
  [[ -v direct[$folder] ]] || fault "src/$folder/ has no line in src/layers.txt"
done
((faults == 0)) || exit 1

# below[folder]: every folder reachable downwards, as " a b c " for whole-word lookups.
declare -A below=()
reach() {
  local folder=$1 path=$2 lower
  for lower in ${direct[$folder]}; do
    if [[ " $path " == *" $lower "* ]]; then
      fault "src/layers.txt: the layers form a cycle: $path $lower"
      continue
    fi
    [[ " ${below[$3]} " == *" $lower "* ]] && continue
    below[$3]+=" $lower"
    reach "$lower" "$path $lower" "$3"
  done
}
for folder in "${order[@]}"; do
  below[$folder]=""
  reach "$folder" "$folder" "$folder"
  below[$folder]+=" "
done
((faults == 0)) || exit 1

# check_file FILE FOLDER: every quoted include that names a folder of src/ must name FOLDER
# or one below it; no include climbs out with "..".
check_file() {
  local file=$1 folder=$2 number=0 line target first
  while IFS= read -r line; do
    number=$((number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]*) ]] || continue
    target=${BASH_REMATCH[2]}
    if [[ $target == ../* || $target == */../* ]]; then
      fault "${file#"$root"/}:$number: #include \"$target\" climbs out of its folder"
      continue
    fi
    if [[ ${BASH_REMATCH[1]} == "<" ]]; then
      if [[ $target =~ ^(n?curses(w)?(\.h|/)|term\.h|ncursesw/) && $folder != tv ]]; then
        fault "${file#"$root"/}:$number: <$target>: only src/tv/ includes ncurses"
      fi
      continue
    fi
    [[ $target == */* ]] || continue
    first=${target%%/*}
    [[ -v direct[$first] ]] || continue
    [[ $first == "$folder" || ${below[$folder]} == *" $first "* ]] && continue
    fault "${file#"$root"/}:$number: #include \"$target\": $first is not below $folder"
  done <"$file"
}

for folder in "${order[@]}"; do
  for dir in "$root/src/$folder" "$root/tests/$folder"; do
    [[ -d $dir ]] || continue
    while IFS= read -r -d '' file; do
      check_file "$file" "$folder"
    done < <(find "$dir" -type f \( -name '*.cc' -o -name '*.h' \) -print0 | sort -z)
  done
done

if [[ -n $link_file ]]; then
  declare -A linked=()
  while IFS= read -r line; do
    [[ $line == *:* ]] || continue
    linked[${line%%:*}]=$(echo ${line#*:})
  done <"$link_file"
  sorted() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort | tr '\n' ' '; }
  for folder in "${order[@]}"; do
    [[ -v linked[$folder] ]] || continue
    want=$(sorted "${direct[$folder]}")
    have=$(sorted "${linked[$folder]}")
    [[ $want == "$have" ]] ||
      fault "src/$folder/ links ${have:-nothing }but src/layers.txt puts ${want:-nothing }below it"
  done
fi

if ((faults > 0)); then
  echo "$faults include(s) or link(s) break the layers of src/layers.txt"
  exit 1
fi
