#!/usr/bin/env bash
# zelmorctl pe dump on the sample icon library and on files it refuses.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
library="$data/device/Program Files/Zelmor/deficons.dll"

"$ctl" pe dump "$library" | grep -qx $'icongroup\t1\tok'

# Over 1 GiB: refused as too large (a sparse copy of the library).
cp "$library" "$work/huge.dll"
truncate -s $(( (1 << 30) + 1 )) "$work/huge.dll"
rc=0
err=$("$ctl" pe dump "$work/huge.dll" 2>&1 >/dev/null) || rc=$?
[ "$rc" = 1 ] || { echo "FAIL: pe dump of a file over 1 GiB: exit $rc"; exit 1; }
[ "$err" = "zelmorctl: $work/huge.dll: too large" ] || { echo "FAIL: pe dump said: $err"; exit 1; }

# Exactly 1 GiB is read.
truncate -s $(( 1 << 30 )) "$work/huge.dll"
"$ctl" pe dump "$work/huge.dll" | grep -qx $'icongroup\t1\tok'

# Not a library.
echo text > "$work/text.dll"
rc=0
"$ctl" pe dump "$work/text.dll" 2>/dev/null >/dev/null || rc=$?
[ "$rc" = 1 ] || { echo "FAIL: pe dump of a text file: exit $rc"; exit 1; }
exit 0
