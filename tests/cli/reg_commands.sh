#!/usr/bin/env bash
# zelmorctl reg get / set / export on a copy of the sample device.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$1
sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$sample" "$work/device"
root="$work/device"
failures=0

# expect CODE EXPECTED-STDOUT ARGS...: runs zelmorctl on the device copy.
expect() {
  local code=$1 want=$2
  shift 2
  local out rc=0
  out=$("$ctl" --root "$root" "$@" 2>"$work/err") || rc=$?
  if [ "$rc" != "$code" ] || [ "$out" != "$want" ]; then
    echo "FAIL: zelmorctl $* -> exit $rc, stdout [$out], stderr [$(cat "$work/err")]; wanted exit $code, [$want]"
    failures=$((failures + 1))
  elif [ "$code" = 1 ] && [ "$(wc -l < "$work/err")" != 1 ]; then
    echo "FAIL: zelmorctl $* -> stderr is not one line: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

colour='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Color'
editor='HKEY_CURRENT_USER\SOFTWARE\qv\Zelmor'

# The sample store.
expect 0 'REG_BINARY 10,60,b0,00' reg get "$colour" 8
expect 0 'REG_SZ Contacts' reg get 'HKEY_LOCAL_MACHINE\software\microsoft\shell\keys\40C2' name
expect 0 'REG_DWORD 0x00000009 (9)' reg get 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shell\Keys\40C5' Flags
expect 0 'REG_SZ Word Document' reg get \
  'HKEY_LOCAL_MACHINE\Software\Microsoft\Shell\Extensions\NewMenu\{4B87D7E6-66E7-41DD-84E6-9157B3F65519}' ''
expect 0 'REG_SZ' reg get "$editor" CmdLine

# Every type set and read back; names ignore case.
expect 0 '' reg set "$editor" twocol dword 1
expect 0 'REG_DWORD 0x00000001 (1)' reg get 'HKEY_CURRENT_USER\Software\qv\zelmor' TWOCOL
expect 0 '' reg set "$editor" firstcw dword 0xFFFFFFFF
expect 0 'REG_DWORD 0xffffffff (4294967295)' reg get "$editor" firstcw
expect 0 '' reg set "$editor" lastfile sz '\My Documents\Grüße "x".zcf'
expect 0 'REG_SZ \My Documents\Grüße "x".zcf' reg get "$editor" lastfile
expect 0 '' reg set "$colour" 8 binary '00249c00'
expect 0 'REG_BINARY 00,24,9c,00' reg get "$colour" 8
expect 0 '' reg set 'HKEY_CURRENT_USER\New\Key' '' binary '01, 02,03'
expect 0 'REG_BINARY 01,02,03' reg get 'HKEY_CURRENT_USER\NEW\key' ''

# Export of one key, and of the whole store read back by regedit's rules.
expect 0 $'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\New\\Key]\r\n@=hex:01,02,03\r' \
  reg export 'HKEY_CURRENT_USER\new\KEY'
"$ctl" --root "$root" reg export > "$work/all.reg"
grep -q '^"lastfile"="\\\\My Documents\\\\Grüße \\"x\\".zcf"' "$work/all.reg" ||
  { echo "FAIL: export lacks the escaped lastfile"; failures=$((failures + 1)); }
cp "$work/all.reg" "$root/.registry.reg"
expect 0 'REG_DWORD 0xffffffff (4294967295)' reg get "$editor" firstcw

# A text holding a NUL is shown as the editor reads it: up to the NUL.
printf '\r\n[HKEY_CURRENT_USER\\Nul]\r\n"nul"=hex(1):41,00,00,00,42,00,00,00\r\n' >> "$root/.registry.reg"
expect 0 'REG_SZ A' reg get 'HKEY_CURRENT_USER\Nul' nul

# A text that would break the line is printed quoted with C escapes; other
# texts, quotes and backslashes included, as they are.
expect 0 '' reg set "$editor" two sz $'line one\r\nline "two"\t\\end'
expect 0 'REG_SZ "line one\r\nline \"two\"\t\\end"' reg get "$editor" two
expect 0 '' reg set "$editor" quoted sz '"C:\x"'
expect 0 'REG_SZ "C:\x"' reg get "$editor" quoted

# --json: the typed value; export as keys with their values.
expect 0 '{"type": "REG_SZ", "value": "line one\r\nline \"two\"\t\\end"}' reg get "$editor" two --json
expect 0 '{"type": "REG_DWORD", "value": 4294967295}' reg get --json "$editor" firstcw
expect 0 '{"type": "REG_BINARY", "value": "01,02,03"}' reg get 'HKEY_CURRENT_USER\New\Key' '' --json
expect 0 '{"type": "REG_SZ", "value": "A"}' reg get 'HKEY_CURRENT_USER\Nul' nul --json
"$ctl" --root "$root" reg export --json > "$work/all.json"
python3 - "$work/all.json" <<'PY' || { echo "FAIL: reg export --json"; failures=$((failures + 1)); }
import json, sys
keys = {k["key"]: {v["name"]: v for v in k["values"]} for k in json.load(open(sys.argv[1]))}
assert keys["HKEY_CURRENT_USER\\New\\Key"][""] == {"name": "", "type": "REG_BINARY", "value": "01,02,03"}
assert keys["HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Color"]["8"]["value"] == "00,24,9c,00"
assert keys["HKEY_CURRENT_USER\\Nul"]["nul"] == {"name": "nul", "type": "REG_SZ", "value": "A"}
assert any(k.startswith("HKEY_LOCAL_MACHINE\\") for k in keys) and "HKEY_CURRENT_USER" not in keys
PY
expect 0 $'[\n  {"key": "HKEY_CURRENT_USER\\\\New\\\\Key", "values": [{"name": "", "type": "REG_BINARY", "value": "01,02,03"}]}\n]' \
  reg export 'HKEY_CURRENT_USER\new\KEY' --json

# Errors: a missing value or key is exit 1 with one line; bad arguments 2.
expect 1 '' reg get "$editor" nothing
expect 1 '' reg export 'HKEY_LOCAL_MACHINE\No\Such\Key'
expect 2 '' reg get 'SOFTWARE\qv\Zelmor' twocol
expect 2 '' reg get 'HKEY_CLASSES_ROOT\x' y
expect 2 '' reg get "$editor"
expect 2 '' reg set "$editor" n dword -1
expect 2 '' reg set "$editor" n dword 4294967296
expect 2 '' reg set "$editor" n dword 12abc
expect 2 '' reg set "$editor" n binary 0g
expect 2 '' reg set "$editor" n binary 123
expect 2 '' reg set "$editor" n qword 1
expect 2 '' reg frobnicate

# A store that cannot be parsed: reported with its line, never overwritten.
printf 'REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n"a"=dword:xyz\r\n' > "$root/.registry.reg"
cp "$root/.registry.reg" "$work/damaged"
expect 1 '' reg get 'HKEY_CURRENT_USER\K' a
grep -q 'line 3' "$work/err" || { echo "FAIL: no line number in: $(cat "$work/err")"; failures=$((failures + 1)); }
expect 1 '' reg set 'HKEY_CURRENT_USER\K' b dword 1
expect 1 '' reg export
cmp -s "$root/.registry.reg" "$work/damaged" || { echo "FAIL: damaged store was rewritten"; failures=$((failures + 1)); }

# No store yet: reads find nothing, the first write creates it.
rm "$root/.registry.reg"
expect 1 '' reg get "$editor" twocol
expect 0 '' reg set "$editor" twocol dword 0
expect 0 'REG_DWORD 0x00000000 (0)' reg get "$editor" twocol

# A store that cannot be read at all (a folder in its place) says why, with
# no line number: no line is at fault.
mv "$root/.registry.reg" "$work/saved.reg"
mkdir "$root/.registry.reg"
set +e
"$ctl" --root "$root" reg get "$editor" twocol >/dev/null 2>"$work/err"
rc=$?
set -e
if [ "$rc" != 1 ] || grep -q 'line 0' "$work/err" || ! grep -q 'cannot be read: not a regular file' "$work/err"; then
  echo "FAIL: unreadable store: exit $rc, said: $(cat "$work/err")"
  failures=$((failures + 1))
fi
rmdir "$root/.registry.reg"
mv "$work/saved.reg" "$root/.registry.reg"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "reg commands: all passed"
