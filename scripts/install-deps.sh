#!/usr/bin/env bash
# Installs the Debian packages that are missing: those of the build, the tests and the
# demo; with "fuzz" also clang and its fuzzer runtime, with "bench" the benchmarks' tools,
# with "lint" clang-tidy.
#   scripts/install-deps.sh [fuzz|bench|lint]
set -euo pipefail
# dpkg-dev and file: cpack's Debian package finds its library dependencies with them.
# locales: the terminal tests build a Latin-1 locale of their own with localedef.
# fortunes-de: the real German fortune files that the importer's tests read.
# lintian: the package test checks the Debian package with it.
# faketime: the clock test runs kelvan at a chosen moment, as packagers test time.
# strace: a test reads the order of renames and flushes from the real program's calls.
# mutt: the mail program test composes and sends a mail with Kelvane's signature.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libncurses-dev tmux dpkg-dev file
          locales fortunes-de lintian faketime strace mutt)
case ${1:-} in
  "") ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  bench) packages+=(perl fortune-mod) ;;  # fortune: the signature command against it
  lint) packages+=(clang-tidy) ;;
  *) echo "usage: $0 [fuzz|bench|lint]" >&2; exit 2 ;;
esac
need=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
