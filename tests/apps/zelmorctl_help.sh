#!/usr/bin/env bash
# zelmorctl --help, its bash completion and its manual page describe the
# same command line: every usage line of --help is a command of the manual
# page (its markup taken away) and the other way round, and the completion
# offers every command and sub-command.
# args: zelmorctl, completion script, manual page source (docs/manpages.md)
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
zelmorctl=$1
completion=$2
manpages=$3

help=$("$zelmorctl" --help | sed -n '/^commands:$/,$p' | tail -n +2 | sed 's/^  //' | sort)
[ -n "$help" ] || fail "--help lists no commands"
# The list that opens the COMMANDS section of zelmorctl(1), each entry up
# to its ": ".
manual=$(awk '/^# zelmorctl 1/ { page = 1; next } /^# / { page = 0 }
              page && /^## / { section = $0; next }
              section == "## COMMANDS" && /^[^- ]/ { section = "" }
              page && section == "## COMMANDS" && /^- `/ { print }' "$manpages" |
  sed -e 's/^- //' -e 's/: .*//' -e 's/:$//' -e 's/[`*]//g' | sort)
[ "$help" = "$manual" ] || fail "--help and zelmorctl(1) differ:
$(diff <(echo "$help") <(echo "$manual") || true)"

source "$completion"
complete_words() {
  COMP_WORDS=(zelmorctl "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _zelmorctl
  printf '%s\n' "${COMPREPLY[@]}"
}
offers() {  # WORD WORDS...: whether completing WORDS offers WORD
  local got
  got=$(complete_words "${@:2}")
  grep -qx -- "$1" <<<"$got"
}
while read -r group sub rest; do
  offers "$group" "" || fail "the completion does not offer $group"
  if [[ $sub =~ ^[a-z]+$ ]]; then
    offers "$sub" "$group" "" || fail "the completion does not offer $group $sub"
  fi
done <<<"$help"
echo ok
