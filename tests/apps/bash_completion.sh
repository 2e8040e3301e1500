#!/usr/bin/env bash
# The bash completion of zelmorctl: commands, sub-commands, options, the
# words an operand allows, and files of the working folder offered with "./"
# in front (a bare name is a device path), names with blanks as single words.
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
expect $'--completion\n--help\n--host\n--program-folder\n--root\n--version' --
expect $'defaults\ndump\nsave\nset' config ""
expect $'reload' --root "dev root" notify re
expect $'dev root' --root dev
expect $'./my config.zcf' check my
expect $'./my config.zcf' config dump "my"
expect $'./my config.zcf' config dump "./my"
expect $'./main.zmm\n./my config.zcf' config dump x.zcf m
expect $'/dev/null' config dump /dev/nul
expect $'--defs\n--hide-types\n--json' menu dump main.zmm --
expect $'./main.zmm' menu dump main.zmm --defs ma
expect $'./dev root\n./main.zmm\n./my config.zcf\n./other' menu dump main.zmm --defs ""
expect $'./main.zmm' menu save --defs ./main.zmm -o ma
expect $'--host\n--json' check --
expect '' commands menu ""
expect $'button\nmenu\nrow' commands ""
expect $'binary\ndword\nsz' reg set 'HKEY_CURRENT_USER\X' Name ""
expect '' reg set 'HKEY_CURRENT_USER\X' Name sz ""
expect '' colour ""
echo ok
