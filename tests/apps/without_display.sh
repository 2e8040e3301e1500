#!/usr/bin/env bash
# The windowed programs without a display: one line that says so and exit
# code 1 (not Qt's abort); zelmor --render needs none, and a picture of a
# menu file that is not there is refused with exit code 1.
# args: zlmcfg, zelmor, sample device
set -euo pipefail
zlmcfg=$1
zelmor=$2
sample=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$sample" "$work/device"
run() {  # ENV... -- PROGRAM ARGS...: -> $rc, $err
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  err=$(cat "$work/err")
  set -e
}

for program in "$zlmcfg" "$zelmor"; do
  name=$(basename "$program")
  while IFS='|' read -r setting said; do
    run $setting QT_QPA_PLATFORM=xcb "$program" --root "$work/device"
    [ "$rc" = 1 ] || fail "$name with $setting: exit $rc: $err"
    [ "$err" = "$name: $said" ] || fail "$name with $setting said: $err"
  done <<'CASES'
QT_QPA_PLATFORM=xcb|no display: neither DISPLAY nor WAYLAND_DISPLAY is set
DISPLAY=:987|cannot open the display :987
CASES
done

run "$zelmor" --root "$work/device" --render "$work/menu.png" '#DISPLAY'
[ "$rc" = 0 ] && [ -s "$work/menu.png" ] || fail "zelmor --render without a display: exit $rc: $err"
rm -f "$work/menu.png"
for words in '#MENU(nothere.zmm) #DISPLAY' '#MENU(\Windows\nothere.zmm)'; do
  run "$zelmor" --root "$work/device" --render "$work/menu.png" $words
  [ "$rc" = 1 ] && [ ! -e "$work/menu.png" ] || fail "zelmor --render $words: exit $rc"
  [[ $err == "zelmor: menu file \""*"nothere.zmm\" not found on the device root $work/device" ]] ||
    fail "zelmor --render $words said: $err"
done
run "$zelmor" --root "$work/device" --render "$work/menu.png" '#MENU(tools.zmm)' '#DISPLAY'
[ "$rc" = 0 ] && [ -s "$work/menu.png" ] || fail "zelmor --render of tools.zmm: exit $rc: $err"
echo ok
