#!/usr/bin/env bash
# Renders the page icons from their SVG drawings into the PNG sizes the
# editor ships (16, 32 and 64 pixels), with ImageMagick, keeping only the
# image itself (no gamma, colour, time or text chunks: the editor reads
# none of them, and each costs time at start-up).
set -euo pipefail
cd "$(dirname "$0")"
for svg in page_*.svg; do
  base=${svg%.svg}
  for n in 16 32 64; do
    convert -background none -density $((n * 12)) "$svg" -resize "${n}x${n}" -define png:exclude-chunks=all "PNG32:${base}_${n}.png"
  done
done
