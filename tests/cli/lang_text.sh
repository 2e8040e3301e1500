#!/usr/bin/env bash
# zelmorctl text: built-in texts exactly as held, a language module with the
# built-in fallback, and files that are not modules.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$1
data=$2
root="$data/device"
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Trailing blanks and embedded line feeds are part of the texts.
[ "$("$ctl" --root "$root" text 20463 | od -c | head -2)" = "$(printf 'Enable Cleartype \n' | od -c | head -2)" ] ||
  fail "trailing blank of 20463"
[ "$("$ctl" --root "$root" text 20466 | wc -l)" = 2 ] || fail "20466 is two lines"
[ "$("$ctl" --root "$root" text 20041)" = "Tap on item in list below" ] || fail "20041"
[ "$("$ctl" --root "$root" text 18)" = "" ] || fail "an unknown id prints an empty line"

# The German module, named as a device file in the program folder or as a
# host path; ids it lacks fall back to English.
[ "$("$ctl" --root "$root" text 20448 --module zlmcfg.exe.0407.mui)" = \
  "Menüdatei für Tippen auf den Aktivierungsbereich" ] || fail "German 20448"
[ "$("$ctl" --root "$root" text --module "$root/Program Files/Zelmor/zlmcfg.exe.0407.mui" 23)" = \
  "Allgemeine Einstellungen" ] || fail "German 23 by host path"
# The menu program's module holds none of the editor's texts.
[ "$("$ctl" --root "$root" text 20041 --module zelmor.exe.0407.mui)" = "Tap on item in list below" ] ||
  fail "fallback for 20041"

expect_exit() {
  local want=$1
  shift
  set +e
  "$ctl" --root "$root" "$@" >"$out" 2>/dev/null
  local rc=$?
  set -e
  [ "$rc" = "$want" ] || fail "$* gave exit $rc, not $want"
  [ ! -s "$out" ] || fail "$* printed a text"
}
expect_exit 1 text 20448 --module missing.mui
expect_exit 1 text 20448 --module zelmor.zcf
expect_exit 1 text 20448 --module "$root/Program Files"
expect_exit 2 text
expect_exit 2 text 12abc
expect_exit 2 text 70000
expect_exit 2 text 1 2
expect_exit 2 text 1 --module
echo ok
