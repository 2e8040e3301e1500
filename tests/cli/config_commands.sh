#!/usr/bin/env bash
# config set / dump / defaults and colour: values, device paths, refusals and
# exit codes. Arguments: zelmorctl, the staged data folder, the sample device folder.
set -euo pipefail
ctl=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir -p "dev/Program Files/Zelmor"
z() { "$ctl" --root "$tmp/dev" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_rc() {  # expect_rc CODE COMMAND...
  local want=$1 rc=0
  shift
  "$@" > out.txt 2> err.txt || rc=$?
  [ "$rc" = "$want" ] || fail "$* gave $rc, not $want: $(cat err.txt)"
}
field() { z config dump "$1" | grep "^$2=" | cut -d= -f2-; }

# colour: the texts config set takes; anything else is refused with exit 2
[ "$(z colour 0,200,255)" = "0x00FFC800 0,200,255" ] || fail colour
[ "$(z colour 0, 200, 255)" = "0x00FFC800 0,200,255" ] || fail "colour given as words"
[ "$(z colour 0x00102030)" = "0x00102030 48,32,16" ] || fail "colour in hexadecimal"
for text in '' red '300;0 1' 1,2 1,2,3,4 256,0,0 -1,0,0 0xZZ; do
  expect_rc 2 z colour "$text"
  [ ! -s out.txt ] && [ "$(wc -l < err.txt)" = 1 ] || fail "colour '$text': $(cat out.txt err.txt)"
done
expect_rc 2 z colour

# set on a device path in the program folder, written back in place
z config defaults -o "$tmp/dev/Program Files/Zelmor/zelmor.zcf"
z config set zelmor.zcf fontSize=14 fgColor=255,0,16 bgColor=0x00102030 language=0x0407 \
  fontType=I 'trayCommand[1]=\Windows\calc.exe'
file="$tmp/dev/Program Files/Zelmor/zelmor.zcf"
[ "$(field "$file" fontSize)" = 14 ] || fail fontSize
[ "$(field "$file" fgColor)" = 0x001000FF ] || fail fgColor
[ "$(field "$file" bgColor)" = 0x00102030 ] || fail bgColor
[ "$(field "$file" language)" = 0x0407 ] || fail language
[ "$(field "$file" fontType)" = I ] || fail fontType
[ "$(field "$file" 'trayCommand\[1\]')" = '\Windows\calc.exe' ] || fail tray
grep -q $'^#Language 407\r$' "$file" || fail "language line"
z config set zelmor.zcf 'menuFile=Menü.zmm'
grep -q $'^#Menu Men\xfc.zmm\r$' "$file" || fail "menu in the code page"
[ "$(field "$file" menuFile)" = 'Menü.zmm' ] || fail "menu as UTF-8"

# refusals write nothing and leave the file whole
cp "$file" before.zcf
expect_rc 2 z config set zelmor.zcf nosuchfield=1
grep -q nosuchfield err.txt || fail "unknown field message"
expect_rc 2 z config set zelmor.zcf fontSize=12 fgColor=1,2
expect_rc 2 z config set zelmor.zcf fontType=bold
expect_rc 2 z config set zelmor.zcf "dateFormat=$(printf 'd%.0s' {1..80})"
expect_rc 2 z config set zelmor.zcf fontSize
expect_rc 2 z config set zelmor.zcf fontSize=1 -o
cmp before.zcf "$file" || fail "refused set changed the file"

# -o - writes to standard output, and no file named "-"
z config set zelmor.zcf fontSize=17 -o - > stdout.zcf
grep -q $'^#FontSize 17\r$' stdout.zcf || fail "config set -o - wrote nothing to standard output"
z config defaults -o - | cmp - <(z config defaults -o "$tmp/defaults.zcf" && cat "$tmp/defaults.zcf") ||
  fail "config defaults -o -"
[ ! -e - ] && [ ! -e "$tmp/dev/Program Files/Zelmor/-" ] || fail "a file named - was written"

# dump --json: every field of the lines, as a JSON object
z config dump zelmor.zcf --json > dump.json
python3 - dump.json <(z config dump zelmor.zcf) <<'PY' || fail "config dump --json differs from the lines"
import json, sys
fields = json.load(open(sys.argv[1]))
lines = [line.rstrip("\n").split("=", 1) for line in open(sys.argv[2])]
assert list(fields.items()) == [(k, v) for k, v in lines], fields
PY

# dump reads a read-only file (nothing is written back); set does not
chmod a-w "$file"
[ "$(field "$file" fontSize)" = 14 ] || fail "dump of a read-only file"
expect_rc 1 z config set zelmor.zcf fontSize=3
chmod u+w "$file"

# files that cannot be read or written
expect_rc 1 z config dump missing.zcf
[ "$(wc -l < err.txt)" = 1 ] || fail "one-line message"
expect_rc 1 z config dump "$tmp/dev/Program Files"
chmod a-w before.zcf
expect_rc 1 z config set ./before.zcf fontSize=3 -o "$tmp/out.zcf"  # read-only: not read
[ ! -e "$tmp/out.zcf" ] || fail "output written after a failed read"
mkdir locked && chmod a-w locked
if [ ! -w locked ]; then  # root writes anywhere
  expect_rc 1 z config defaults -o "$tmp/locked/x.zcf"
fi
expect_rc 2 z config
expect_rc 2 z config dump
expect_rc 2 z config save "$file"
expect_rc 2 z config defaults
expect_rc 2 z config frobnicate
echo ok
