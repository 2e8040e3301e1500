#!/usr/bin/env bash
# --help, --version and unknown options of both programs, answered without a
# display: output, stream and exit code.
# args: zelmorctl, version, [zlmcfg]
set -euo pipefail
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

check_program() {
  local program=$1 name
  name=$(basename "$program")
  # The display is taken away: none of these may need one.
  run() { set +e; env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"; rc=$?; set -e; }

  run --version
  [ "$rc" = 0 ] || fail "$name --version exit $rc"
  [ "$(cat "$out")" = "$name $version" ] || fail "$name --version printed '$(cat "$out")'"
  [ "$(tail -c1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || fail "$name --version ends without a line end"
  [ ! -s "$err" ] || fail "$name --version wrote to stderr"

  run --help
  [ "$rc" = 0 ] || fail "$name --help exit $rc"
  head -1 "$out" | grep -q "^usage: $name " || fail "$name --help does not start with its usage"
  grep -q -- "--version" "$out" || fail "$name --help does not name --version"
  [ ! -s "$err" ] || fail "$name --help wrote to stderr"

  run --no-such-option
  [ "$rc" = 2 ] || fail "$name with an unknown option exit $rc"
  [ ! -s "$out" ] || fail "$name with an unknown option wrote to stdout"
  if [ "$name" = zelmorctl ]; then
    # One line that points to --help.
    [ "$(cat "$err")" = "$name: unknown option --no-such-option; see $name --help" ] ||
      fail "$name unknown option message: $(cat "$err")"
  else
    [ "$(head -1 "$err")" = "$name: unknown option --no-such-option" ] ||
      fail "$name unknown option message: $(head -1 "$err")"
    sed -n 2p "$err" | grep -q "^usage: $name " || fail "$name shows no usage after the error"
  fi
}

check_program "$1"
[ -z "${3:-}" ] || check_program "$3"
echo ok
