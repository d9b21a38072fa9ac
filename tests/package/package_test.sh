#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a temporary root with
# dpkg -x and runs the installed programs from there.
set -euo pipefail
build=$1
root=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$root" "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
# grep reads to the end (no -q): under pipefail a writer cut off early would fail the test.
dpkg-deb --info "$deb" | grep 'Depends: .*libncursesw6' >/dev/null || { echo "no ncursesw dependency"; exit 1; }
# Debian's own check of the package: any error or warning fails the test.
if ! report=$(lintian --fail-on error,warning --no-tag-display-limit "$deb" 2>&1); then
  echo "$report"
  echo "lintian found errors or warnings"
  exit 1
fi
dpkg -x "$deb" "$root"

for f in usr/bin/kelvan usr/bin/boardmak usr/bin/kelvan-edit usr/bin/kelvan-poll \
         usr/share/man/man1/kelvan.1.gz usr/share/man/man1/boardmak.1.gz \
         usr/share/man/man1/kelvan-edit.1.gz usr/share/man/man1/kelvan-poll.1.gz usr/share/doc/kelvane/README.md \
         usr/share/doc/kelvane/copyright usr/share/doc/kelvane/changelog.gz \
         usr/share/doc/kelvane/examples/KELVAN.INI \
         usr/share/man/de/man1/kelvan.1.gz usr/share/man/de/man1/boardmak.1.gz \
         usr/share/man/de/man1/kelvan-edit.1.gz usr/share/man/de/man1/kelvan-poll.1.gz \
         usr/share/bash-completion/completions/kelvan \
         usr/share/bash-completion/completions/boardmak; do
  [[ -e $root/$f ]] || { echo "missing in package: $f"; exit 1; }
done

export HOME=$root/home KELVAN_DIR=$root/prog LANG=C.UTF-8
mkdir -p "$HOME" "$KELVAN_DIR" "$root/xp"
[[ $("$root/usr/bin/kelvan" --version) == "Kelvane 1.52 Pro" ]] || { echo "kelvan --version"; exit 1; }
"$root/usr/bin/kelvan" --help | grep "Programmverzeichnis: $KELVAN_DIR/" >/dev/null || { echo "kelvan --help"; exit 1; }

# The tearline mode on a one-mail buffer.
printf 'EMP: /BOARD/TEST\r\nLEN: 39\r\nMAILER: Host 1.0\r\n\r\nHi all\r\n--- Host 1.0\r\n * Origin: Home\r\n' >"$root/PUFFER"
printf 'Hello\r\n' >"$KELVAN_DIR/KELVAN.TEA"
(cd "$root" && "$root/usr/bin/kelvan" PUFFER /TL </dev/null >/dev/null)
printf 'EMP: /BOARD/TEST\r\nMAILER: Host 1.0 KVN 1.52 Pro\r\nLEN: 36\r\n\r\nHi all\r\n--- Hello\r\n * Origin: Home\r\n' >"$root/EXPECTED"
cmp "$root/PUFFER" "$root/EXPECTED" || { echo "tearline mode result differs"; exit 1; }

# The package's own first steps: --init, then kelvan-poll stamping before the send command.
"$root/usr/bin/kelvan" --init "$root/neu" >/dev/null || { echo "kelvan --init"; exit 1; }
[[ -s $root/neu/KELVAN.INI && -s $root/neu/KELVAN.SIG ]] || { echo "kelvan --init wrote no files"; exit 1; }
printf 'EMP: /BOARD/TEST\r\nLEN: 39\r\nMAILER: Host 1.0\r\n\r\nHi all\r\n--- Host 1.0\r\n * Origin: Home\r\n' >"$root/PUFFER2"
(cd "$root" && PATH=/usr/bin:/bin "$root/usr/bin/kelvan-poll" PUFFER2 cp PUFFER2 GESENDET </dev/null >/dev/null)
cmp "$root/GESENDET" "$root/EXPECTED" || { echo "kelvan-poll sent no stamped buffer"; exit 1; }

# boardmak without a board database: error 2.
set +e
XP=$root/xp "$root/usr/bin/boardmak" </dev/null >/dev/null 2>&1
code=$?
set -e
[[ $code == 2 ]] || { echo "boardmak exit code $code, expected 2"; exit 1; }
echo "package test passed"
