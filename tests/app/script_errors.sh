#!/usr/bin/env bash
# Bad scripts end the run with exit code 2, naming the line: an unknown command when the script is
# read, a path naming no shown node when the command runs.
set -uo pipefail
thornvale=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "$1" >&2
  exit 1
}

printf 'at 1 tap 10 10\n\nat 2 clik TitleCanvas/Slots/Slot0\n' >unknown.script
output=$("$thornvale" --headless --data-dir data --script unknown.script 2>&1)
status=$?
echo "$output"
[ "$status" -eq 2 ] || fail "an unknown command: exit status $status"
grep -qF 'unknown.script line 3: unknown command "clik"' <<<"$output" || fail "the unknown command's line is not named"

printf '# a typo in a path\nat 3.5 click TitleCanvas/Slots/Slot9\nat 9 quit\n' >misspelt.script
output=$("$thornvale" --headless --data-dir data --script misspelt.script --trace 2>&1)
status=$?
echo "$output"
[ "$status" -eq 2 ] || fail "a misspelt path: exit status $status"
grep -qF 'misspelt.script line 2: no shown node at "TitleCanvas/Slots/Slot9"' <<<"$output" || fail "the misspelt path's line is not named"
exit 0
