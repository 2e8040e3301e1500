#!/usr/bin/env bash
# zelmorctl menu, defs and commands on the sample device: the sample menus
# are already in canonical form, a second save changes no byte, and the
# command tables have their sizes.
set -euo pipefail
ctl=$1
device=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
z() { "$ctl" --root "$device" "$@"; }

for menu in "$device/Program Files/Zelmor/"*.zmm; do
  name=$(basename "$menu")
  z menu save "$name" --defs zelmor.0000.def -o "$work/first.zmm"
  z menu save "$work/first.zmm" --defs zelmor.0000.def -o "$work/second.zmm"
  cmp "$work/first.zmm" "$work/second.zmm"
  cmp "$menu" "$work/first.zmm"
  [ "$(z menu dump "$name" --defs zelmor.0407.def | wc -l)" -eq "$(grep -c '^#' "$menu")" ]
done

# Dump: list text, tab, composed line; file types hidden on request.
z menu dump main.zmm --defs zelmor.0000.def | grep -qxF $'Calculator.lnk\t#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk) '
z menu dump main.zmm --defs zelmor.0000.def --hide-types | grep -qx $'Calculator\t.*'
z menu dump main.zmm --defs zelmor.0407.def | grep -qxF $'Favoriten\t#TOP '

# Lines that are no item vanish; unknown "#" lines stay as they are.
printf ' lead\r\n;comment\r\n#TOP\r\n#mystery (x)\r\n#cmd #PATH(\\a.exe) #NAME(A)\r\n' > "$work/odd.zmm"
z menu save "$work/odd.zmm" --defs zelmor.0000.def -o "$work/odd2.zmm"
printf '#TOP \r\n#mystery (x)\r\n#cmd  #NAME(A)  #PATH(\\a.exe) \r\n' | cmp - "$work/odd2.zmm"

# -o - writes the menu to standard output.
z menu save main.zmm --defs zelmor.0000.def -o - | cmp - "$device/Program Files/Zelmor/main.zmm"

# dump --json: the list text, the line, the template key and the given values
# of each item, in the order of the lines; a raw line has an empty key.
printf '#cmd #NAME(Tab\there) #PATH(\\a "b".exe)\r\n#mystery (x)\r\n' > "$work/json.zmm"
z menu dump "$work/json.zmm" --defs zelmor.0000.def --json > "$work/menu.json"
python3 - "$work/menu.json" <<'PY'
import json, sys
items = json.load(open(sys.argv[1]))
assert items == [
    {"text": "Tab\there", "line": "#cmd  #NAME(Tab\there)  #PATH(\\a \"b\".exe) ", "key": "#cmd",
     "values": {"#NAME": "Tab\there", "#PATH": "\\a \"b\".exe"}},
    {"text": "", "line": "#mystery (x)", "key": "", "values": {}},
], items
PY
z menu dump main.zmm --defs zelmor.0000.def --json | python3 -c '
import json, sys
assert len(json.load(sys.stdin)) == int(sys.argv[1])' "$(z menu dump main.zmm --defs zelmor.0000.def | wc -l)"

# Read-only menus and definitions are read for dumps.
cp "$device/Program Files/Zelmor/main.zmm" "$device/Program Files/Zelmor/zelmor.0000.def" "$work/"
chmod a-w "$work/main.zmm" "$work/zelmor.0000.def"
[ "$(z menu dump "$work/main.zmm" --defs "$work/zelmor.0000.def" | wc -l)" -eq "$(grep -c '^#' "$work/main.zmm")" ]

# Definitions: one template a line with its slots.
[ "$(z defs dump zelmor.0000.def | wc -l)" -eq 42 ]
z defs dump zelmor.0000.def | grep -qx $'#cmd\tProgram or file\t#NAME\tName\t0\t#PATH\tProgram or file\t1\t#ICON\tIcon\t3\t#PARAM\tStart parameters\t0'

# Command tables.
[ "$(z commands menu | wc -l)" -eq 34 ]
[ "$(z commands button | wc -l)" -eq 33 ]
[ "$(z commands row | wc -l)" -eq 30 ]
z commands button | grep -qx $'25\t#ISSCREEN\t326\tSave Screen'
z commands menu | grep -qx $'25\t#SSCREEN\t326\tSave Screen'

# Errors: missing files exit 1, wrong words exit 2.
set +e
z menu dump missing.zmm --defs zelmor.0000.def 2>/dev/null; [ $? -eq 1 ] || exit 1
z menu dump main.zmm --defs missing.def 2>/dev/null; [ $? -eq 1 ] || exit 1
z menu dump main.zmm --defs "$work/odd.zmm" 2>/dev/null; [ $? -eq 1 ] || exit 1
z menu save main.zmm --defs zelmor.0000.def 2>/dev/null; [ $? -eq 2 ] || exit 1
z menu save main.zmm --defs zelmor.0000.def -o "$work/no/such/folder/x.zmm" 2>/dev/null; [ $? -eq 1 ] || exit 1
z defs dump missing.def 2>/dev/null; [ $? -eq 1 ] || exit 1
out=$(z defs dump "$work/odd.zmm" 2>&1); [ $? -eq 1 ] || { echo "FAIL: defs dump without templates: exit 0"; exit 1; }
[ "$out" = "zelmorctl: no item templates in $work/odd.zmm" ] || { echo "FAIL: defs dump said: $out"; exit 1; }
z commands 2>/dev/null; [ $? -eq 2 ] || exit 1
z commands tools 2>/dev/null; [ $? -eq 2 ] || exit 1
exit 0
