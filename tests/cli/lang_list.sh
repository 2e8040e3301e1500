#!/usr/bin/env bash
# zelmorctl lang list on a copy of the staged sample device: both lists,
# module names in any case, codes without a language name, bad arguments.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$data/device/." "$root/"
folder="$root/Program Files/Zelmor"
fail() { echo "FAIL: $*" >&2; exit 1; }
tab=$'\t'

out=$("$ctl" --root "$root" lang list)
expected="editor${tab}0x0000${tab}Default
editor${tab}0x0407${tab}German (Germany)
menu${tab}0x0000${tab}Default
menu${tab}0x0407${tab}German (Germany)"
[ "$out" = "$expected" ] || fail "sample device lists: $out"

cp "$folder/zlmcfg.exe.0407.mui" "$folder/ZLMCFG.EXE.0409.MUI"
: > "$folder/zlmcfg.exe.00ff.mui"
: > "$folder/zlmcfg.exe.xyz.mui"
: > "$folder/zlmcfg.exe.mui"
mkdir "$folder/zlmcfg.exe.0410.mui"
out=$("$ctl" --root "$root" lang list | grep '^editor')
expected="editor${tab}0x0000${tab}Default
editor${tab}0x00ff${tab}ff
editor${tab}0x0407${tab}German (Germany)
editor${tab}0x0409${tab}English (United States)
editor${tab}0x0000${tab}0"
[ "$out" = "$expected" ] || fail "odd module names: $out"

# An empty program folder: Default alone in each list.
out=$("$ctl" --root "$root" --program-folder '\Nowhere' lang list)
[ "$out" = "editor${tab}0x0000${tab}Default
menu${tab}0x0000${tab}Default" ] || fail "no modules: $out"

set +e
"$ctl" --root "$root" lang list extra >/dev/null 2>&1; rc=$?
set -e
[ "$rc" = 2 ] || fail "extra argument gave exit $rc"
echo ok
