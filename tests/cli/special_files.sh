#!/usr/bin/env bash
# Commands that read a file refuse a FIFO (inside the device root and named
# as a host path) and a device file at once, with one line saying why,
# instead of waiting for a writer or reading for ever.
# Arguments: zelmorctl, the staged data folder, the sample device folder.
set -euo pipefail
ctl=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dev/Program Files/Zelmor"
mkfifo "$tmp/dev/Program Files/Zelmor/fifo.dll" "$tmp/host.fifo"
fail() { echo "FAIL: $*" >&2; exit 1; }

# refused REASON ARGS...: exit 1 within a few seconds, REASON on stderr.
refused() {
  local reason=$1 rc
  shift
  set +e
  timeout 10 "$ctl" --root "$tmp/dev" "$@" >/dev/null 2>"$tmp/err"
  rc=$?
  set -e
  [ "$rc" != 124 ] || fail "$* waits on a special file"
  [ "$rc" = 1 ] || fail "$* exited $rc: $(cat "$tmp/err")"
  grep -qF -- "$reason" "$tmp/err" || fail "$* said '$(cat "$tmp/err")', not '$reason'"
}

for file in fifo.dll "$tmp/host.fifo" /dev/zero; do
  refused "not a regular file" pe dump "$file"
  refused "cannot read" text 20001 --module "$file"
  refused "cannot read" config dump "$file"
done
echo "special files: refused at once"
