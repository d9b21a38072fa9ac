#!/usr/bin/env bash
# Shows Kelvane at work on the sample files of this folder, without touching any file
# of the person who runs it: everything is copied to a temporary directory first.
#   examples/demo.sh <build directory>
set -euo pipefail

build=${1:?"Aufruf: $0 <Build-Verzeichnis>"}
kelvan=$(cd "$build" && pwd)/kelvan
[[ -x $kelvan ]] || { echo "kelvan fehlt in $build - erst bauen (make build)" >&2; exit 1; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/kelvan" "$work/home"
cp "$here"/KELVAN.* "$work/kelvan/"
cp -r "$here/XP" "$work/XP"
cp "$here/PUFFER.PP" "$work/PUFFER.PP"

# The sample files are CP437 with CR LF, as the host writes them.
show() { iconv -f CP437 -t UTF-8 "$1" | tr -d '\r'; }
rule() { printf '%s\n' "------------------------------------------------------------"; }

export KELVAN_DIR="$work/kelvan/" HOME="$work/home" XP="$work/XP"

# The finished message comes last and whole, so that it is what stays on the screen.
message_written=false
if [[ -t 0 && -t 1 ]]; then
  echo "Kelvane öffnet gleich den Auswahldialog für eine Echomail."
  echo "Tasten: Alt+S/T/O/A neu würfeln, Tab wechselt die Liste, Einfg/Alt+E bearbeiten,"
  echo "F10 speichert die Liste."
  echo "Beenden: K oder Enter schreibt die Nachricht, Esc beendet ohne zu schreiben."
  read -r -p "Enter drücken, um zu beginnen ... " _
  "$kelvan" "$XP/ECHO.MSG"
  message_written=true
else
  echo "Kein Terminal: der Auswahldialog wird übersprungen."
fi

echo "Das Tearlinemodul stempelt den Pollpuffer PUFFER.PP:"
(cd "$work" && "$kelvan" PUFFER.PP /TL)
rule
show "$work/PUFFER.PP"
rule

if $message_written; then
  if [[ -f $XP/ORIGIN.KVN ]]; then
    echo "ORIGIN.KVN für den Host:"
    show "$XP/ORIGIN.KVN"
  else
    echo "Keine ORIGIN.KVN: die Nachricht wurde nicht geschrieben (abgebrochen)."
  fi
  rule
  echo "Die fertige Nachricht (XP/ECHO.MSG):"
  rule
  show "$XP/ECHO.MSG"
  echo
  rule
fi
