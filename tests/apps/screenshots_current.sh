#!/usr/bin/env bash
# The README's screenshots still show the current build: tools/make-screenshots.sh
# makes them anew and each matches the committed picture within the
# tolerance of tools/screenshots/compare_pictures.cpp (font rendering may
# move a few edges; a changed layout or text does not pass). After a change
# the window shows on purpose, run tools/make-screenshots.sh and commit the
# pictures.
# args: source folder, build folder
set -euo pipefail
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/tools/make-screenshots.sh" "$build" "$work" >/dev/null
failed=0
for picture in zlmcfg.png zelmor-96dpi.png zelmor-192dpi.png; do
  "$build/tools/screenshots/compare_pictures" "$source/docs/screenshots/$picture" "$work/$picture" || failed=1
done
[ "$failed" = 0 ] || { echo "FAIL: screenshots are out of date; run tools/make-screenshots.sh" >&2; exit 1; }
echo ok
