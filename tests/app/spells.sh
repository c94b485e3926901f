#!/usr/bin/env bash
# The real executable, headless and seeded, as a player casting a spell: a kingdom with 130 faith whose King
# (50 of 100 hit points) and a jobless farmer (20 of 40) stand outside. Once the welcome panel is closed,
# the Spells button opens the spell book, Healing Rain is chosen (its confirmation panel shows, launch
# locked), a tap on the ground places it (launch unlocked) and Confirm casts it: the faith drops by its
# cost of 120 and both are healed by 25, the farmer only up to its maximum. When the spell is over the book
# is closed and opened again: Healing Rain is refused for want of faith, and no confirmation shows. At the
# quit the slot keeps 10 faith, the King 75 and the farmer 40 hit points. No error logged.
source "$(dirname "$0")/prologue.sh"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 2, NewGame = 0, Map = 1, Faith = 130, Food = 500,
    KingdomDate = '$(date '+%Y-%m-%d %H:%M:%S')';
  UPDATE Playercitizens SET HP = 50, MaxHP = 100, Hunger = 100 WHERE Id = 1;
  UPDATE Playercitizens SET HP = 20, MaxHP = 40, Hunger = 100, Workbuilding = 0 WHERE Id = 2;"

cat >"$work/play.txt" <<EOT
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 32 click **/SpellsButton
at 33 click **/HealingRain
at 33.5 dump-ui $work/chosen.txt
at 34 tap-world 0 -25
at 35 dump-ui $work/placed.txt
at 36 click **/SpellLaunchButton
at 37 dump-ui $work/cast.txt
at 45 click **/SpellsMenuCloseButton
at 46 click **/SpellsButton
at 47 click **/HealingRain
at 47.5 dump-ui $work/refused.txt
at 60 quit
EOT
output=$("$thornvale" --headless --seed 7 --seconds 80 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/play.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

node() { grep -E "^ *$2 " "$work/$1" | head -1; }
shown() { [ -n "$(node "$1" "$2")" ] && ! node "$1" "$2" | grep -q '\[inactive\]'; }
shown chosen.txt SpellsMenu || fail "the spell book did not open"
shown chosen.txt SpellConfirmationPanel || fail "choosing Healing Rain showed no confirmation"
node chosen.txt SpellLaunchButton | grep -q 'button=not-interactable' || fail "the launch is open before a place is chosen"
shown placed.txt SpellConfirmationPanel || fail "the confirmation went with the tap"
node placed.txt SpellLaunchButton | grep -q 'button=not-interactable' && fail "the tap on the ground did not unlock the launch"
shown refused.txt SpellConfirmationPanel && fail "a spell without the faith for it shows its confirmation"
grep -E '^ *PlayerAdviseText ' "$work/refused.txt" | grep -qF "Not enough Faith for that!" ||
  fail "no advice of the missing faith: $(grep -E '^ *PlayerAdviseText ' "$work/refused.txt")"

query() { sqlite3 "$work/data/SaveSlot1.bytes" "$1"; }
[ "$(query "SELECT Faith FROM Kingdom")" = 10 ] || fail "faith after the spell: $(query "SELECT Faith FROM Kingdom")"
[ "$(query "SELECT HP FROM Playercitizens WHERE Id = 1")" = 75 ] || fail "the King's hit points: $(query "SELECT HP FROM Playercitizens WHERE Id = 1")"
[ "$(query "SELECT HP FROM Playercitizens WHERE Id = 2")" = 40 ] || fail "the farmer's hit points: $(query "SELECT HP FROM Playercitizens WHERE Id = 2")"
exit 0
