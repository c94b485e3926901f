#!/usr/bin/env bash
# The real executable, headless, as a new player meets the tutorial. Slot index 0: a new game played
# through its first five steps by touch (each step hands over to the next), then skipped at the sixth: no tutorial node is left, the HUD is whole and the kingdom is saved as no longer new, with
# its two buildings and its first objective claimed. Slot index 2: a new game skipped at once. Started
# again: slot 0's card shows its kingdom and Continue opens it without the tutorial; slot 2, skipped while
# still at its starting values, reads as new.
set -uo pipefail
thornvale=$1
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
shown() { grep -E "^ *$2( |\$)" "$1" | grep -vq '\[inactive\]'; }
step_shown() {
  local file=$1 n=$2 s
  for s in 1 2 3 4 5 6 7 8 9 10 11; do
    if [ "$s" = "$n" ]; then shown "$file" "Tutorial_$s" || return 1
    else ! shown "$file" "Tutorial_$s" || return 1; fi
  done
}

output=$("$thornvale" --headless --seed 7 --data-dir data --script "$scripts/tutorial.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "the tutorial's run ended with status $status"; }
if grep -q "tutorial.txt line" <<<"$output"; then echo "$output"; fail "a script line failed"; fi
for n in 1 2 3 4 5 6; do step_shown "step$n.txt" "$n" || fail "step $n is not the one shown in step$n.txt"; done
! shown step1.txt ResourcesSection || fail "the resource bar shows during the first step"
shown step5.txt ResourcesSection || fail "the resource bar is not back from the building step on"
! grep -qF "enemy waves: wave" <<<"$output" || fail "a wave came while the tutorial waited for the player"
shown confirmation.txt SkipTutorialConfirmation || fail "the skip asks no confirmation"
! grep -qE "^ *Tutorial(_[0-9]+)?( |$)" tutorial-end.txt || fail "a tutorial node is left after the skip"
for section in ResourcesSection MainButtonSection MiniMapIconsBackground; do
  shown tutorial-end.txt "$section" || fail "$section is hidden after the skip"
done
slot=data/SaveSlot1.bytes
[ "$(sqlite3 "$slot" 'SELECT NewGame FROM Kingdom WHERE Id = 1')" = 0 ] || fail "slot 0 is still a new game"
[ "$(sqlite3 "$slot" 'SELECT COUNT(*) FROM Playerbuildings WHERE Id > 1')" = 2 ] || fail "slot 0 does not hold two buildings"
[ "$(sqlite3 "$slot" 'SELECT ClaimedReward FROM Objectives WHERE Id = 1')" = 1 ] || fail "the first objective is not claimed"
[ "$(sqlite3 "$slot" 'SELECT Workbuilding > 1 FROM Playercitizens WHERE Id = 2')" = 1 ] || fail "the farmer is not at work"

# Slot index 2, skipped at the first step.
{
  echo "at 4 click TitleCanvas/Slots/Slot2"
  echo "at 4.5 click TitleCanvas/NewGameButton"
  echo "at 5 click **/Map1"
  for t in 6 6.5 7 7.5 8 8.5 9 9.5; do echo "at $t click TitleCanvas/Panels/Story/Next"; done
  echo "at 40 click **/WelcomePannelCloseButton"
  echo "at 41 click **/SkipTutorialButton"
  echo "at 42 click **/SkipTutorialYes"
  echo "at 44 dump-ui skipped.txt"
  echo "at 45 quit"
} >skip.script
"$thornvale" --headless --seed 7 --data-dir data --script skip.script >skip.log 2>&1 || { cat skip.log; fail "the skipped game failed"; }
! grep -qE "^ *Tutorial(_[0-9]+)?( |$)" skipped.txt || fail "a tutorial node is left in slot 2"
[ "$(sqlite3 data/SaveSlot3.bytes 'SELECT NewGame FROM Kingdom WHERE Id = 1')" = 0 ] || fail "slot 2 is still a new game"

# Started again: the title, then slot 0 continued.
{
  echo "at 3 dump-ui title.txt"
  echo "at 4 click TitleCanvas/Slots/Slot0"
  echo "at 4.5 click TitleCanvas/ContinueButton"
  echo "at 40 dump-ui continued.txt"
  echo "at 41 quit"
} >again.script
"$thornvale" --headless --seed 7 --data-dir data --script again.script >again.log 2>&1 || { cat again.log; fail "continuing slot 0 failed"; }
card() { sed -n "/^    Slot$1 /,/^    Slot$(($1 + 1)) /p" title.txt; }
card 0 | grep -E "^      Game( |$)" | grep -vq '\[inactive\]' || fail "slot 0's card does not show its kingdom"
card 2 | grep -E "^      Empty( |$)" | grep -vq '\[inactive\]' || fail "slot 2, untouched since its new game, does not read as new"
grep -qE "^ *ResourcesSection( |$)" continued.txt || fail "Continue did not reach slot 0's map"
! grep -qE "^ *Tutorial(_[0-9]+)?( |$)" continued.txt || fail "the continued kingdom shows the tutorial"
[ "$(sqlite3 "$slot" 'SELECT NewGame FROM Kingdom WHERE Id = 1')" = 0 ] || fail "slot 0 became new again"
exit 0
