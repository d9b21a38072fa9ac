#!/usr/bin/env bash
# Every manual page, English and German, renders with man -l without a warning; the German
# pages carry the sections a reader looks for.
set -uo pipefail
src=$1
failures=0
for page in "$src"/man/*.1 "$src"/man/de/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "FAIL: $page: $warnings"
    failures=$((failures + 1))
  fi
done
for page in "$src"/man/de/*.1; do
  for section in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN TASTEN UMGEBUNG BEISPIELE EXIT-STATUS; do
    grep -q "^\.SH $section\$" "$page" || { echo "FAIL: $page has no $section"; failures=$((failures + 1)); }
  done
done
grep -q '512 Spalten' "$src/man/de/kelvan.1" || { echo "FAIL: no 512-column limit"; failures=$((failures + 1)); }
((failures == 0)) && echo "man page test passed"
exit $((failures > 0))
