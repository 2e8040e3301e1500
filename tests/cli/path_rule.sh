#!/usr/bin/env bash
# Host or device path: a FILE or -o argument starting with "/", "./" or "../"
# (every one with --host) is a host path, any other a device path, whatever
# exists in the working folder. Arguments: zelmorctl, the staged data folder,
# the sample device folder.
set -euo pipefail
ctl=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dev/Program Files/Zelmor" "$tmp/dev/Menus" "$tmp/work/Menus" "$tmp/work/sub"
cd "$tmp/work/sub"
z() { "$ctl" --root "$tmp/dev" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
size() { z config dump "$1" | grep '^fontSize=' | cut -d= -f2; }

prog="$tmp/dev/Program Files/Zelmor"
z config defaults -o "$tmp/dev/Menus/same.zcf"
z config defaults -o "$tmp/work/Menus/same.zcf"
z config defaults -o "$tmp/work/sub/here.zcf"

# -o with a bare name that exists nowhere: the program folder, not the working folder.
z config defaults -o new.zcf
[ -f "$prog/new.zcf" ] || fail "bare -o name not in the program folder"
[ ! -e new.zcf ] || fail "bare -o name written into the working folder"

# A relative device path written with "/" edits the device's file, not the
# same-named one under the working folder.
cd "$tmp/work"
z config set Menus/same.zcf fontSize=21
[ "$(size '\Menus\same.zcf')" = 21 ] || fail "device file not edited"
[ "$(size ./Menus/same.zcf)" != 21 ] || fail "working folder's file edited"

# "./", "../", "/" and --host name host paths.
z config set ./Menus/same.zcf fontSize=22
[ "$(size ./Menus/same.zcf)" = 22 ] || fail "./ not a host path"
(cd sub && z config set ../Menus/same.zcf fontSize=23)
[ "$(size "$tmp/work/Menus/same.zcf")" = 23 ] || fail "../ or / not a host path"
"$ctl" --root "$tmp/dev" --host config set Menus/same.zcf fontSize=24 -o Menus/out.zcf
[ "$(size ./Menus/out.zcf)" = 24 ] || fail "--host not applied to FILE and -o"
[ "$(size '\Menus\same.zcf')" = 21 ] || fail "--host touched the device"

# A bare name that exists only in the working folder is still a device path.
cd sub
if z config dump here.zcf >/dev/null 2>&1; then fail "bare host name read"; fi
[ "$(size ./here.zcf)" != "" ] || fail "./here.zcf not read"

# Menus and definitions follow the same rule, -o included.
printf '#cmd;Program;#NAME;Name\r\n' > "$prog/mine.def"
printf '#cmd #NAME(A)\r\n' > "$prog/a.zmm"
z menu save a.zmm --defs mine.def -o b.zmm
[ -f "$prog/b.zmm" ] && [ ! -e b.zmm ] || fail "menu -o bare name"
z menu save a.zmm --defs mine.def -o ./b.zmm
[ -f b.zmm ] || fail "menu -o ./ name"
echo ok
