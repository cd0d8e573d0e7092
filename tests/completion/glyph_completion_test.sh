#!/usr/bin/env bash
# Loads glyph's bash completion in a fresh bash and checks what Tab offers, and that every
# option it offers is one the built program's help names (and the reverse), so that the two
# cannot drift apart. Usage: glyph_completion_test.sh COMPLETION_SCRIPT GLYPH_PROGRAM
set -uo pipefail
export LC_ALL=C
completion=$1
glyph=$2
failures=0
passes=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/card.png" "$work/cat.txt"
cd "$work" || exit 1

# shellcheck source=/dev/null
source "$completion"

complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _glyph
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local expected=$1
  shift
  local got
  got=$(complete_words "$@")
  if [ "$got" = "$expected" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: [$*] completed to '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

# Words typed so far (the last one is under the cursor) and the sorted completions.
expect "H L M Q" glyph encode -l ""
expect "H" glyph encode -l H
expect "H L M Q" glyph encode -o out.png -t png -l ""
expect "bmp card jpeg matrix png svg text" glyph encode -t ""
expect "auto" glyph encode --structured a
expect "13 17 19 23 29" glyph encode -t card --card-size ""
expect "--card-size --card-type" glyph encode -t card --card-
expect "card.png cat.txt" glyph encode -o ca
expect "card.png" glyph decode card
expect "card.png cat.txt" glyph scan --frame ""
expect "current lite" glyph scan --engine ""
expect "camera subsample" glyph scan --frame --frame-reduction ""
expect "both card qr" glyph scan --symbology ""
expect "json text" glyph decode --format ""
expect "encode encrypt" glyph enc
expect "encode encrypt" glyph help enc
expect "build parse" glyph content ""
expect "bookmark card mail" glyph content build ""
expect "--body --carrier --raw --subject --to" glyph content build mail --
expect "docomo multiple vodafone" glyph content build card --carrier ""
expect "docomo multiple vodafone" glyph encode --form card --carrier = ""
expect "cat.txt" glyph encrypt --password-file cat
expect "" glyph encode --name ""

# Every option offered for a command is in its help, and every option its help names is offered.
# The options are read from the usage lines and from the lines that list options or fields.
help_options() {
  { "$glyph" "$@" --help | sed -n '1,/^$/p;/^ *\(-\|card:\|mail:\|bookmark:\|business card\)/p' |
      grep -oE '(^|[ ,(|[])--?[a-z][a-z0-9-]*' | sed 's/^[ ,(|[]//'
    echo --help; } | sort -u
}
offered_options() {
  local scope
  for scope in "$@"; do
    # shellcheck disable=SC2086
    complete_words glyph $scope - | tr ' ' '\n'
    echo
  done | grep . | sort -u
}
check_options() {
  local help=$1 offered=$2 label=$3 missing extra
  missing=$(comm -13 <(echo "$offered") <(echo "$help"))
  extra=$(comm -23 <(echo "$offered") <(echo "$help"))
  if [ -n "$missing$extra" ]; then
    echo "FAIL: options of $label: help names but Tab lacks: ${missing//$'\n'/ }; Tab offers but help lacks: ${extra//$'\n'/ }"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}
for command in encode decode scan encrypt decrypt; do
  check_options "$(help_options "$command")" "$(offered_options "$command")" "$command"
done
check_options "$(help_options encode -t card)" "$(offered_options "encode -t card")" "encode -t card"
# content's help covers build and parse together; its --help belongs to neither.
check_options "$(help_options content | grep -vx -- --help)" "$(offered_options "content build card" "content build mail" "content build bookmark" "content parse")" content

commands=$("$glyph" --help | sed -n '/^commands:/,/^$/p' | awk 'NF > 1 {print $1}')
expect "$(printf '%s\n' $commands help --help --version | sort | tr '\n' ' ' | sed 's/ $//')" glyph ""

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
