#!/usr/bin/env bash
# The real executable, headless, as a new player meets the tutorial. Slot index 0: a new game played by
# touch through the eleven steps (each hands over to the next; the combat step's own wave is beaten by the
# King set offensive): no tutorial node is left, the HUD is whole and the kingdom is saved as no longer
# new, with the wave beaten, two buildings, its first objective claimed, three citizens and an item worn.
# Slot index 2: a new game skipped at once, after its confirmation. Started again: slot 0's card shows its
# kingdom and Continue opens it without the tutorial; slot 2, skipped while still at its starting values,
# reads as new (and so gets none of the bonus citizens the title's rate and share give each started
# kingdom, once). Slot 0 continued with 12,345 gold and quit: its Leaderboards row Filthy rich reads it.
set -uo pipefail
thornvale=$1
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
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
for n in 1 2 3 4 5 6 7 8 9 10 11; do step_shown "step$n.txt" "$n" || fail "step $n is not the one shown in step$n.txt"; done
! shown step1.txt ResourcesSection || fail "the resource bar shows during the first step"
shown step5.txt ResourcesSection || fail "the resource bar is not back from the building step on"
waves=$(grep -cE "enemy waves: wave [0-9]+ comes" <<<"$output")
[ "$waves" = 1 ] || { grep -F "enemy waves: wave" <<<"$output"; fail "$waves waves came; only the combat step's own should"; }
grep -q "^ *LoweMenuButtonsContainer " bottom-bar.txt || fail "the bottom-bar step has no lower row"
! grep -qE "^ *Tutorial(_[0-9]+)?( |$)" tutorial-end.txt || fail "a tutorial node is left after the closing step"
for section in ResourcesSection MainButtonSection MiniMapIconsBackground; do
  shown tutorial-end.txt "$section" || fail "$section is hidden after the tutorial"
done
slot=data/SaveSlot1.bytes
q() { sqlite3 "$1" "$2"; }
[ "$(q "$slot" 'SELECT NewGame FROM Kingdom WHERE Id = 1')" = 0 ] || fail "slot 0 is still a new game"
[ "$(q "$slot" 'SELECT DefeatedEnemies >= 1 FROM Kingdom WHERE Id = 1')" = 1 ] || fail "the combat step's wave was not beaten"
[ "$(q "$slot" 'SELECT COUNT(*) FROM Playerbuildings WHERE Id > 1')" = 2 ] || fail "slot 0 does not hold two buildings"
[ "$(q "$slot" 'SELECT ClaimedReward FROM Objectives WHERE Id = 1')" = 1 ] || fail "the first objective is not claimed"
[ "$(q "$slot" 'SELECT COUNT(*) FROM Playercitizens WHERE Dead = 0')" = 3 ] || fail "slot 0 does not have three citizens"
[ "$(q "$slot" 'SELECT COUNT(*) FROM PlayerItems WHERE Id_Owner > 0')" -ge 1 ] || fail "no item is worn"

# Slot index 2, skipped at the first step.
{
  echo "at 4 click TitleCanvas/Slots/Slot2"
  echo "at 4.5 click TitleCanvas/NewGameButton"
  echo "at 5 click **/Map1"
  for t in 6 6.5 7 7.5 8 8.5 9 9.5; do echo "at $t click TitleCanvas/Panels/Story/Next"; done
  echo "at 40 click **/WelcomePannelCloseButton"
  echo "at 41 click **/SkipTutorialButton"
  echo "at 41.5 dump-ui confirmation.txt"
  echo "at 42 click **/SkipTutorialYes"
  echo "at 44 dump-ui skipped.txt"
  echo "at 45 quit"
} >skip.script
"$thornvale" --headless --seed 7 --data-dir data --script skip.script >skip.log 2>&1 || { cat skip.log; fail "the skipped game failed"; }
shown confirmation.txt SkipTutorialConfirmation || fail "the skip asks no confirmation"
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

# The title's rate (in the reminder box) and share, each pressed twice: one bonus soldier and one bonus
# ranger in every started kingdom, the rate button gone, the share sheet up.
{
  echo "at 3 click TitleCanvas/RateOpenButton"
  echo "at 3.5 click **/RateNowButton"
  echo "at 4 dump-ui rated.txt"
  echo "at 5 click TitleCanvas/ShareButton"
  echo "at 6 dump-ui shared.txt"
  echo "at 6.5 click **/CloseSharePanel"
  echo "at 7 click TitleCanvas/ShareButton"
  echo "at 8 dump-ui shared-again.txt"
  echo "at 10 quit"
} >bonus.script
"$thornvale" --headless --seed 7 --data-dir data --script bonus.script >bonus.log 2>&1 || { cat bonus.log; fail "the title's rate and share failed"; }
! shown rated.txt RateOpenButton || fail "the rate button stays after rating"
shown shared.txt SharePanel || fail "share opened no share sheet"
shown shared-again.txt SharePanel || fail "the second share opened no share sheet"
# Slot 2 reads as new again (its kingdom is marked new once more), so it is no started kingdom: no bonus.
for i in 1 3; do
  want=$([ "$i" = 1 ] && echo 1 || echo 0)
  [ "$(q data/SaveSlot$i.bytes "SELECT COUNT(*) FROM Playercitizens WHERE Name = 'Lance'")" = "$want" ] || fail "slot $((i - 1)) has not $want bonus soldier"
  [ "$(q data/SaveSlot$i.bytes "SELECT COUNT(*) FROM Playercitizens WHERE Name = 'Lagolas'")" = "$want" ] || fail "slot $((i - 1)) has not $want bonus ranger"
done
printf 'at 3 dump-ui title-after.txt\nat 4 quit\n' >after.script
"$thornvale" --headless --seed 7 --data-dir data --script after.script >after.log 2>&1 ||
  { cat after.log; fail "the title after the bonuses failed"; }
title_card() { sed -n "/^    Slot$1 /,/^    Slot$(($1 + 1)) /p" title-after.txt; }
title_card 0 | grep -E "^      Game( |$)" | grep -vq '\[inactive\]' || fail "slot 0's card does not show its kingdom after the bonuses"
title_card 2 | grep -E "^      Empty( |$)" | grep -vq '\[inactive\]' || fail "slot 2 no longer reads as new"

# Slot 0 with 12,345 gold (and the storage to hold it), continued and quit (the save sends the scores),
# then its leaderboards.
sqlite3 "$slot" "UPDATE Kingdom SET Gold = 12345, Storage = 20000 WHERE Id = 1"
{
  echo "at 4 click TitleCanvas/Slots/Slot0"
  echo "at 4.5 click TitleCanvas/ContinueButton"
  echo "at 40 quit"
} >rich.script
"$thornvale" --headless --seed 7 --data-dir data --script rich.script >rich.log 2>&1 || { cat rich.log; fail "continuing the rich kingdom failed"; }
{
  echo "at 4 click TitleCanvas/Slots/Slot0"
  echo "at 4.5 click TitleCanvas/ContinueButton"
  echo "at 40 click **/WelcomePannelCloseButton"
  echo "at 41 click **/LeaderboardButton"
  echo "at 42 dump-ui boards.txt"
  echo "at 43 quit"
} >boards.script
"$thornvale" --headless --seed 7 --data-dir data --script boards.script >boards.log 2>&1 || { cat boards.log; fail "opening the leaderboards failed"; }
shown boards.txt LeaderboardsPanel || fail "the leaderboards did not open"
score=$(sed -n '/^ *Filthyritch /,/^ *Monsterhunter /p' boards.txt | grep -E '^ *Score ' | sed -E 's/.*text="([^"]*)".*/\1/')
[ "$score" = 12345 ] || fail "Filthy rich reads '$score', not the kingdom's 12345 gold"
exit 0
