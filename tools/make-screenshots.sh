#!/usr/bin/env bash
# Makes the README's screenshots from a build, on the sample device:
#   zlmcfg.png        the editor's main window, shown on a private Xvfb
#   zelmor-96dpi.png  the sample menu with its Tools sub-menu open, drawn by
#   zelmor-192dpi.png `zelmor --render` at 96 and at 192 dpi
# usage: tools/make-screenshots.sh [BUILD_DIR] [OUT_DIR]
#   (defaults: build, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath "${2:-docs/screenshots}")
fail() { echo "make-screenshots: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb="" editor=""
cleanup() {
  [ -z "$editor" ] || kill "$editor" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"
cp -r "$build/data/device" "$work/device"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

for dpi in 96 192; do
  QT_QPA_PLATFORM=offscreen "$build/zelmor" --root "$work/device" --dpi "$dpi" \
    --render "$out/zelmor-${dpi}dpi.png" --clock 09:41 --date 2026-12-13 '#DISPLAY' --select 9,3 >/dev/null
done

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 display <&"$displayfd" || fail "Xvfb did not start"
export DISPLAY=":$display"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ZLMCFG_QUIT_AFTER_SHOW=10000 \
  "$build/zlmcfg" --root "$work/device" >"$work/shown" 2>"$work/err" &
editor=$!
for _ in $(seq 150); do
  grep -q '^shown ' "$work/shown" && break
  kill -0 "$editor" 2>/dev/null || fail "zlmcfg ended: $(cat "$work/err")"
  sleep 0.2
done
grep -q '^shown ' "$work/shown" || fail "zlmcfg showed no window"
sleep 1  # the first paint after the first expose
window=$(xwininfo -root -tree | awk '/"org.zelmor.zlmcfg"\)/ && $NF != "" { print $1; exit }')
[ -n "$window" ] || fail "no window of class org.zelmor.zlmcfg"
QT_QPA_PLATFORM=xcb "$build/tools/screenshots/grab_window" "$window" "$out/zlmcfg.png"
echo "screenshots in $out: zlmcfg.png zelmor-96dpi.png zelmor-192dpi.png"
