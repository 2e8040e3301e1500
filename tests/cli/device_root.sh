#!/usr/bin/env bash
# Which device zelmorctl works on and what its messages say: the default
# root filled from the sample device beside the program, a --root that does
# not exist, files that cannot be read (the root named, "did you mean
# ./NAME?" for a file of the working folder) and argument errors (one line
# and "see zelmorctl --help").
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run() {  # ARGS... -> $out, $err, $rc
  set +e
  out=$("$ctl" "$@" 2>"$work/err")
  rc=$?
  err=$(cat "$work/err")
  set -e
}

# Without --root: the default root, filled from the sample device at first use.
export XDG_DATA_HOME="$work/data"
run config dump zelmor.zcf
[ "$rc" = 0 ] && grep -qx 'menuFile=main.zmm' <<<"$out" || fail "default root: exit $rc: $err"
[ -f "$work/data/zelmor/device/Program Files/Zelmor/main.zmm" ] || fail "the default root was not filled"
run check
[ "$rc" = 0 ] || fail "check of the filled default root: exit $rc: $out $err"

# A --root that does not exist, or is a file, is named; nothing is created.
touch "$work/plain"
for root in "$work/none" "$work/plain"; do
  run --root "$root" config dump zelmor.zcf
  [ "$rc" = 1 ] && [ -z "$out" ] || fail "--root $root: exit $rc"
  [[ $err == "zelmorctl: the device root $root "* && $err != *$'\n'* ]] || fail "--root $root said: $err"
done
[ ! -e "$work/none" ] || fail "a missing --root was created"

# A file that cannot be read: the device root named; a file of that name in
# the working folder suggested as ./NAME.
mkdir -p "$work/root"
"$ctl" --root "$work/root" config defaults -o "$work/here.zcf"
cp "$work/here.zcf" "$work/here.def"
cases=(  # ARGS|what the message says before " on the device root"|FILE
  "config dump here.zcf|cannot read here.zcf|here.zcf"
  "config set here.zcf fontSize=3|cannot read here.zcf|here.zcf"
  "menu dump here.zmm --defs here.def|cannot read here.def|here.def"
  "defs dump here.def|cannot read here.def|here.def"
  "pe dump here.zcf|cannot read here.zcf|here.zcf"
  "check here.zcf|check: cannot read here.zcf|here.zcf"
)
for case in "${cases[@]}"; do
  IFS='|' read -r words said file <<<"$case"
  read -r -a args <<<"$words"
  run --root "$work/root" "${args[@]}"
  [ "$rc" != 0 ] && [ -z "$out" ] || fail "$words: exit $rc"
  [ "$err" = "zelmorctl: $said on the device root $work/root; did you mean ./$file?" ] || fail "$words said: $err"
done
run --root "$work/root" config dump nowhere.zcf
[ "$err" = "zelmorctl: cannot read nowhere.zcf on the device root $work/root" ] || fail "missing file said: $err"
run --root "$work/root" config dump ./nowhere.zcf
[ "$err" = "zelmorctl: cannot read ./nowhere.zcf" ] || fail "missing host file said: $err"

# Argument errors: exit 2 and one line that ends with the pointer to --help.
bad=(
  "--bogus" "--root" "nosuchcommand" "config" "config frobnicate" "config dump"
  "config set here.zcf" "reg get" "reg set K N sz" "menu dump x.zmm" "check a b"
  "colour" "colour red" "commands tools" "notify" "text" "lang"
)
for args in "${bad[@]}"; do
  run --root "$work/root" $args
  [ "$rc" = 2 ] && [ -z "$out" ] || fail "$args: exit $rc, output $out"
  [[ $err == "zelmorctl: "*"; see zelmorctl --help" && $err != *$'\n'* ]] || fail "$args said: $err"
done
echo ok
