#!/usr/bin/env bash
# The bash completion of zelmorctl: commands, sub-commands, options, and
# file names with blanks offered as single words.
# args: completion script
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir "dev root" other
touch "my config.zcf" main.zmm

complete_line() {  # WORDS...: completes the last word; prints COMPREPLY one a line
    COMP_WORDS=(zelmorctl "$@")
    COMP_CWORD=$(($# ))
    COMPREPLY=()
    _zelmorctl
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() {  # EXPECTED WORDS...
    local want=$1
    shift
    local got
    got=$(complete_line "$@")
    [ "$got" = "$want" ] || fail "zelmorctl $*: got [$got], expected [$want]"
}

expect $'check\ncolour\ncommands\nconfig' c
expect $'--help\n--program-folder\n--root\n--version' --
expect $'defaults\ndump\nsave\nset' config ""
expect $'reload' --root "dev root" notify re
expect $'dev root' --root dev
expect $'my config.zcf' check my
expect $'my config.zcf' config dump "my"
expect $'--defs\n--hide-types' menu dump main.zmm --
expect $'main.zmm' menu dump main.zmm --defs ma
expect $'--host' check --
expect '' commands menu ""
echo ok
