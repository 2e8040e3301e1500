#!/usr/bin/env bash
# Each program with a window is known to the desktop by one name: the window
# class of its window equals the name of its desktop entry (and the entry's
# StartupWMClass), and the window carries an icon (at once, or just after
# its first picture). Runs each program on a
# virtual X server of its own.
# args: desktop entry folder, sample device, then PROGRAM=ENTRY pairs
set -euo pipefail
entries=$1
sample=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

check() {
  local program=$1 entry=$2 name window icon
  name=$(basename "$program")
  [ -f "$entries/$entry.desktop" ] || fail "no desktop entry $entry.desktop"
  grep -qx "StartupWMClass=$entry" "$entries/$entry.desktop" || fail "$entry.desktop: StartupWMClass is not $entry"
  grep -qx "Exec=$name\( .*\)\?" "$entries/$entry.desktop" || fail "$entry.desktop does not start $name"
  rm -rf "$work/device" "$work/data"
  cp -r "$sample" "$work/device"
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
    "$program" --root "$work/device" >"$work/$name.out" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk -v class="\"$entry\")" '$NF != "" && index($0, class) { print $1; exit }')
    [ -z "$window" ] || break
    kill -0 "$pid" 2>/dev/null || fail "$name ended early: $(cat "$work/$name.out")"
    sleep 0.2
  done
  [ -n "$window" ] || fail "$name shows no window of class $entry: $(xwininfo -root -tree | grep '("' || true)"
  [ "$(xprop -id "$window" WM_CLASS)" = "WM_CLASS(STRING) = \"$name\", \"$entry\"" ] ||
    fail "$name: $(xprop -id "$window" WM_CLASS)"
  # The icon may come just after the window's first picture.
  icon=""
  for _ in $(seq 50); do
    icon=$(xprop -id "$window" _NET_WM_ICON)
    [[ $icon != *"Icon (16 x 16)"* ]] || break
    sleep 0.1
  done
  [[ $icon == *"Icon (16 x 16)"* ]] || fail "$name: its window has no 16-pixel icon"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

mkdir -m 700 "$work/run"
for pair in "$@"; do
  check "${pair%%=*}" "${pair#*=}"
done
echo ok
