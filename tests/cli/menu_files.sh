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
