#!/usr/bin/env bash
# The resource script check on scripts of its own: Windows-1252 German passes;
# UTF-8 umlauts, a euro sign in UTF-8 and a byte the code page leaves
# undefined each fail, naming file and line.
# args: python, check-resource-scripts.py
set -euo pipefail
python=$1
check=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'STRINGTABLE\nBEGIN\n  20448, "Men\xfc \x80 \xc4nderungen \xdf"\nEND\n' > "$dir/good.rc"
"$python" "$check" "$dir/good.rc" || fail "Windows-1252 text"

cases=(
  'STRINGTABLE\nBEGIN\n  20448, "Men\xc3\xbc"\nEND\n|good.rc:3: UTF-8 bytes for "ü" (shown as "Ã¼")'
  '  1, "\xe2\x82\xac"\n|good.rc:1: UTF-8 bytes for "€"'
  '\n\n  2, "a\x81b"\n|good.rc:3: byte 0x81 is not a Windows-1252 character'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r bytes expected <<< "$entry"
  printf "$bytes" > "$dir/good.rc"
  if out=$("$python" "$check" "$dir/good.rc"); then fail "passed: $expected"; fi
  [[ "$out" == *"$dir/$expected"* ]] || fail "$expected: $out"
done
echo ok
