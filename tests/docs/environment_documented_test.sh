#!/usr/bin/env bash
# Every TAGSPRITE_* and GLYPHWRIGHT_* variable that the programs' code names is described in the
# manual pages, so that a new setting cannot go undocumented. Usage: environment_documented_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
cd "$source_dir" || exit 1
variables=$(grep -rhoE --include='*.cpp' --include='*.h' '"(TAGSPRITE|GLYPHWRIGHT)_[A-Z0-9_]+"' \
  platform symbol content card_code editor_decoder editor reader_engine reader reader_lite camera tools |
  tr -d '"' | sort -u)
passed=0
failed=0
for variable in $variables; do
  if grep -q -- "\*$variable\*" docs/man/*.scd; then
    passed=$((passed + 1))
  else
    echo "FAIL: $variable is read by the code but no manual page describes it"
    failed=$((failed + 1))
  fi
done
[ "$passed" -gt 0 ] || { echo "FAIL: found no variable in the code"; failed=$((failed + 1)); }
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
