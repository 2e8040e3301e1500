#!/usr/bin/env bash
# zelmorctl check: a clean fixture device (no output, exit 0), one with a
# broken reference of each kind (each found once, with its file and line)
# and icon libraries holding groups the icon chooser cannot list,
# the sample device, arguments, and hostile inputs.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
library="$data/device/Program Files/Zelmor/deficons.dll"

# A fixture device: the tree, the built icon library, a file outside.
fixture() {
  cp -r "$here/data/check/$1" "$work/$1"
  cp "$library" "$work/$1/Program Files/Zelmor/"
  printf 'not on the device\n' >"$work/outside.txt"
}
run() {  # ROOT ARGS... -> $out, $err, $rc
  set +e
  "$ctl" --root "$@" >"$work/out" 2>"$work/err"
  rc=$?
  set -e
}

fixture clean
run "$work/clean" check
[ "$rc" = 0 ] || fail "clean device: exit $rc: $(cat "$work/out" "$work/err")"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "clean device printed something"

# An icon library with groups named by a string beside a numbered one, built
# from a resource script as the sample's icon library is; one holding more
# names than a finding shows.
library_with() {  # NAME GROUP... -> $work/broken/Windows/NAME.dll
  local dir="$work/build-$1"
  mkdir -p "$dir"
  cp "$here/../data/resources/icons/clock.ico" "$dir/"
  for group in 1 "${@:2}"; do echo "$group ICON \"clock.ico\""; done >"$dir/$1.rc"
  (cd "$dir" &&
    x86_64-w64-mingw32-windres --preprocessor=cat -i "$1.rc" -o "$1.o" &&
    x86_64-w64-mingw32-ld --dll -e 0 -s -o "$work/broken/Windows/$1.dll" "$1.o")
}

fixture broken
mkdir -p "$work/broken/My Documents"
ln -s "$work/outside.txt" "$work/broken/My Documents/outside.txt"
library_with named MainIcon APP_ICON
library_with many G1 G2 G3 G4 G5 G6 G7
# A library too large to be read (sparse).
truncate -s $(( (1 << 30) + 1 )) "$work/broken/Windows/huge.dll"
run "$work/broken" check
[ "$rc" = 1 ] || fail "broken device: exit $rc"
[ ! -s "$work/err" ] || fail "broken device wrote to stderr: $(cat "$work/err")"
zl="$work/broken/Program Files/Zelmor"
cat >"$work/expected" <<EXPECTED
$zl/zelmor.zcf:3: error: menu file "missing.zmm" not found
$zl/zelmor.zcf:4: error: image "\\Windows\\missing.bmp" not found
$zl/zelmor.zcf:5: error: close button skin "\\Windows\\noskin.bmp" not found
$zl/zelmor.zcf:6: error: program or file "\\Windows\\gone.exe" not found
$zl/zelmor.zcf:7: error: icon library "\\Windows\\nolib.dll" not found
$zl/zelmor.zcf:8: error: icon library "\\Program Files\\Zelmor\\deficons.dll" holds no icon "999"
$zl/zelmor.zcf:9: error: "\\Windows\\back.bmp" is not an icon library
$zl/zelmor.zcf:10: error: program or file "\\My Documents\\outside.txt" not found
$zl/zelmor.zcf:11: warning: date picture is longer than 79 characters; the editor cuts it
$zl/zelmor.zcf:12: warning: line is longer than 254 characters; the editor reads the rest as a line of its own
$zl/zelmor.zcf:13: error: bitmaps library "nobitmaps" not found
$zl/zelmor.zcf:14: error: sound file "\\Windows\\nosound.wav" not found
$zl/zelmor.zcf:15: error: screenshot folder "\\No Captures" not found
$zl/zelmor.zcf:16: warning: icon library "\\Windows\\named.dll" holds 2 icon groups named by a string, which the icon chooser cannot list: "APP_ICON", "MAINICON"
$zl/zelmor.zcf:17: error: "\\Windows\\huge.dll" is larger than an icon library can be (1 GiB)
$zl/main.zmm:1: error: program or file "\\Windows\\missing.exe" not found
$zl/main.zmm:2: error: sub-menu file "nosub.zmm" not found
$zl/main.zmm:4: error: folder "\\No Folder" not found
$zl/main.zmm:5: error: icon library "\\Program Files\\Zelmor\\deficons.dll" holds no icon "77"
$zl/main.zmm:6: warning: line matches no item template; the editor keeps it as it stands
$zl/main.zmm:7: warning: line is 339 characters long; the menu program takes at most 259 (the editor keeps the line as it stands)
$zl/main.zmm:8: error: menu file "nokeyword.zmm" not found
$zl/main.zmm:10: warning: in the editor's form the line would be 261 characters long, more than 259; the editor keeps it as it stands
$zl/main.zmm:11: warning: line begins with a blank; the editor drops it when it reads the menu
$zl/main.zmm:12: warning: line does not begin with "#"; the editor drops it when it reads the menu
$zl/main.zmm:15: warning: icon library "\\Windows\\many.dll" holds 7 icon groups named by a string, which the icon chooser cannot list: "G1", "G2", "G3", "G4", "G5" and 2 more
$work/broken/.registry.reg:5: error: menu file "\\Program Files\\Zelmor\\nobutton.zmm" not found
$work/broken/.registry.reg:11: error: program or file "\\Windows\\nobutton.exe" not found
EXPECTED
diff "$work/expected" "$work/out" || fail "findings of the broken device differ (above: expected, below: found)"

# The same findings as JSON: one object each, in the same order.
run "$work/broken" check --json
[ "$rc" = 1 ] || fail "--json: exit $rc"
python3 - "$work/out" "$work/expected" <<'PY' || fail "--json differs from the lines"
import json, sys
found = json.load(open(sys.argv[1]))
lines = [f"{f['file']}:{f['line']}: {f['severity']}: {f['message']}" for f in found]
assert lines == open(sys.argv[2]).read().splitlines(), lines
PY
run "$work/clean" check --json
[ "$rc" = 0 ] && [ "$(cat "$work/out")" = "[]" ] || fail "--json of a clean device: $(cat "$work/out")"

# The same configuration named as a device path, as a host path, and with
# --host; a relative host path counts from the working folder.
run "$work/broken" check "\\Program Files\\Zelmor\\zelmor.zcf"
[ "$rc" = 1 ] && diff -q "$work/expected" "$work/out" >/dev/null || fail "device path argument"
run "$work/broken" check "$zl/zelmor.zcf"
[ "$rc" = 1 ] && diff -q "$work/expected" "$work/out" >/dev/null || fail "host path argument"
(cd "$zl" && "$ctl" --root "$work/broken" check --host zelmor.zcf >"$work/out") || true
grep '^zelmor.zcf:' "$work/out" | sed "s|^|$zl/|" | diff - <(grep '/zelmor.zcf:' "$work/expected") ||
  fail "--host with a relative path"

# The bitmaps library, where the menu program takes its default icons from,
# is looked into as the icon libraries are.
printf '#Bitmaps \\Windows\\named\r\n' >"$zl/bitmaps.zcf"
run "$work/broken" check "$zl/bitmaps.zcf"
[ "$rc" = 1 ] && [ "$(head -n 1 "$work/out")" = "$zl/bitmaps.zcf:1: warning: icon library \"\\Windows\\named.dll\" holds 2 icon groups named by a string, which the icon chooser cannot list: \"APP_ICON\", \"MAINICON\"" ] ||
  fail "groups named by a string in the bitmaps library: exit $rc: $(cat "$work/out" "$work/err")"

# Inspection reads a read-only configuration and menu.
chmod a-w "$zl/zelmor.zcf" "$zl/main.zmm"
run "$work/broken" check
[ "$rc" = 1 ] && diff -q "$work/expected" "$work/out" >/dev/null || fail "read-only files: exit $rc: $(cat "$work/err")"
chmod u+w "$zl/zelmor.zcf" "$zl/main.zmm"

# A start file that cannot be read names the device root, and asks about a
# file of that name in the working folder.
touch "$work/here.zcf"
cd "$work"
run "$work/clean" check here.zcf
cd - >/dev/null
[ "$rc" = 2 ] && [ "$(cat "$work/err")" = "zelmorctl: check: cannot read here.zcf on the device root $work/clean; did you mean ./here.zcf?" ] ||
  fail "unreadable start file message: $(cat "$work/err")"

# A start file that cannot be read, and bad arguments: one line on stderr, exit 2.
for args in "check missing.zcf" "check ./missing.zcf" "check a b" "check --bogus" "check --host"; do
  run "$work/clean" $args
  [ "$rc" = 2 ] || fail "$args: exit $rc"
  [ ! -s "$work/out" ] || fail "$args printed findings"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$args: not one line on stderr: $(cat "$work/err")"
done

# The sample device as staged by the build is clean.
run "$data/device" check
[ "$rc" = 0 ] && [ ! -s "$work/out" ] || fail "sample device: exit $rc: $(cat "$work/out" "$work/err")"

# A line that names a built-in default names it all the same: without its
# bitmaps library the sample's "#Bitmaps defbitmaps" is a finding.
cp -r "$data/device" "$work/sample"
rm "$work/sample/Program Files/Zelmor/defbitmaps.dll"
run "$work/sample" check
zs="$work/sample/Program Files/Zelmor"
[ "$rc" = 1 ] && [ "$(cat "$work/out")" = "$zs/zelmor.zcf:9: error: bitmaps library \"defbitmaps\" not found" ] ||
  fail "a line naming the default bitmaps library: exit $rc: $(cat "$work/out" "$work/err")"

# Hostile inputs end with an exit code, never a crash or a hang: every fuzz
# seed as the configuration, as a menu, as the registry store and as the
# icon library.
hostile="$work/hostile"
for seed in "$here/../fuzz/corpus"/*/*; do
  rm -rf "$hostile"
  cp -r "$work/clean" "$hostile"
  zh="$hostile/Program Files/Zelmor"
  case $seed in
    */fuzz_config_reader/*) cp "$seed" "$zh/zelmor.zcf" ;;
    */fuzz_menu_file/*) cp "$seed" "$zh/main.zmm"; cp "$seed" "$zh/sub.zmm" ;;
    */fuzz_definitions/*) cp "$seed" "$zh/zelmor.0000.def" ;;
    */fuzz_registry_store/*) cp "$seed" "$hostile/.registry.reg" ;;
    */fuzz_pe_resources/* | */fuzz_icon_image/*) cp "$seed" "$zh/deficons.dll" ;;
  esac
  set +e
  timeout 20 "$ctl" --root "$hostile" check >/dev/null 2>&1
  rc=$?
  set -e
  [ "$rc" = 0 ] || [ "$rc" = 1 ] || fail "check on seed $seed: exit $rc"
done
echo ok
