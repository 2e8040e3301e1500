#!/usr/bin/env bash
# zelmorctl fs: the file dialog's operations on device paths, with the
# dialog's rules (an empty folder only, no overwrite, no way outside the
# root), exit 0 or 1 and one line on standard error saying why.
# Arguments: zelmorctl, the staged data folder, the sample device folder.
set -euo pipefail
ctl=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dev=$tmp/dev
mkdir -p "$dev/Menus/Full" "$dev/Card" "$tmp/outside"
echo main > "$dev/Menus/main.zmm"
echo keep > "$dev/Menus/Full/keep.zmm"
echo ro > "$dev/Menus/locked.zmm"
chmod a-w "$dev/Menus/locked.zmm"
touch "$dev/Card/.storagecard"
echo secret > "$tmp/outside/secret.txt"
ln -s "$tmp/outside" "$dev/Menus/away"
err=$tmp/err
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect CODE REASON ARGS...: the exit code and, for a failure (1), one line
# on standard error that holds REASON; 2 for bad arguments, with the usage.
expect() {
  local code=$1 reason=$2
  shift 2
  set +e
  "$ctl" --root "$dev" fs "$@" >"$tmp/out" 2>"$err"
  local rc=$?
  set -e
  [ "$rc" = "$code" ] || fail "fs $* exited $rc, not $code: $(cat "$err")"
  if [ "$code" = 0 ]; then
    [ ! -s "$err" ] || fail "fs $* printed an error: $(cat "$err")"
  elif [ "$code" = 1 ]; then
    [ "$(wc -l <"$err")" = 1 ] || fail "fs $* printed $(wc -l <"$err") lines on stderr"
    grep -qF -- "$reason" "$err" || fail "fs $* said '$(cat "$err")', not '$reason'"
  fi
}

expect 0 "" ls '\Menus'
printf 'folder\t0\t-\tFull\nfile\t3\tr\tlocked.zmm\nfile\t5\t-\tmain.zmm\n' | diff - "$tmp/out" ||
  fail "ls lists other entries (the link out of the root must not show)"
expect 0 "" ls '\'
grep -qP '^card\t0\t-\tCard$' "$tmp/out" || fail "the storage card is not listed as one"

# The table of cases: exit code, what the message says, the command.
expect 1 "No such file or directory" ls '\Nowhere'
expect 1 "Not a directory" ls '\Menus\main.zmm'
expect 1 "leads outside the device root" ls '\Menus\away'
expect 1 "leads outside the device root" ls '\..\outside'
expect 0 "" mkdir '\Menus\New'
[ -d "$dev/Menus/New" ] || fail "mkdir made no folder"
expect 1 "File exists" mkdir '\menus\new'
expect 1 "leads outside the device root" mkdir '\Menus\away\made'
expect 1 "No such file or directory" mkdir '\Nowhere\New'
expect 0 "" mv '\Menus\main.zmm' '\Menus\New\moved.zmm'
[ "$(cat "$dev/Menus/New/moved.zmm")" = main ] || fail "mv did not move the file"
expect 1 "File exists" mv '\Menus\New\moved.zmm' '\Menus\Full\keep.zmm'
[ "$(cat "$dev/Menus/Full/keep.zmm")" = keep ] || fail "mv replaced a file"
expect 0 "" mv '\Menus\New\moved.zmm' '\Menus\New\MOVED.zmm'
[ -f "$dev/Menus/New/MOVED.zmm" ] || fail "mv did not change the spelling"
expect 1 "cannot hold that name" mv '\Menus\New\MOVED.zmm' '\Menus\New\a?b'
expect 1 "leads outside the device root" mv '\Menus\New\MOVED.zmm' '\Menus\away\pulled.zmm'
expect 1 "leads outside the device root" mv '\Menus\away\secret.txt' '\Menus\pulled.txt'
expect 1 "No such file or directory" mv '\Menus\none.zmm' '\Menus\other.zmm'
expect 1 "Directory not empty" rm '\Menus\Full'
expect 1 "Permission denied" rm '\Menus\locked.zmm'
expect 1 "Permission denied" rm '\Card'
expect 1 "leads outside the device root" rm '\Menus\away\secret.txt'
expect 1 "No such file or directory" rm '\Menus\none.zmm'
expect 0 "" rm '\Menus\New\MOVED.zmm'
expect 0 "" rm '\Menus\New'
[ ! -e "$dev/Menus/New" ] || fail "rm left the empty folder"
[ "$(cat "$tmp/outside/secret.txt")" = secret ] || fail "the outside file changed"
[ "$(ls "$tmp/outside")" = secret.txt ] || fail "the outside folder changed"

expect 2 "" bogus

# A root that is not there is named, with the reason.
set +e
"$ctl" --root "$tmp/missing" fs ls '\' >/dev/null 2>"$err"
rc=$?
set -e
[ "$rc" = 1 ] || fail "a missing root exited $rc"
grep -qF "the device root $tmp/missing does not exist" "$err" || fail "a missing root said: $(cat "$err")"
echo "fs commands: ok"
