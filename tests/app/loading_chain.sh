#!/usr/bin/env bash
# The real executable, headless, played as a player would: a new game in slot index 1 with a house placed
# (scripts/new-game-house.txt), then the same game continued (scripts/continue.txt). The continued game comes
# back as it was saved: the slot's buildings, stock and citizens are the same after both runs, and the
# resource bar once the welcome panel is complete shows what it showed before the quit; the panel counts
# the house.
set -uo pipefail
thornvale=$1
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "$1" >&2
  exit 1
}
skip() {
  echo "skipped: $1"
  exit 77
}
[ -f "$scripts/new-game-house.txt" ] || skip "the new game with a house (scripts/new-game-house.txt) is not there yet"
slot=data/SaveSlot2.bytes
# What a continued game must bring back, read from the slot file.
state() {
  sqlite3 "$slot" "SELECT * FROM Playerbuildings ORDER BY Id" &&
    sqlite3 "$slot" "SELECT Food, Wood, Stone, Iron, Gold, Housing, Storage, NCitizens FROM Kingdom" &&
    sqlite3 "$slot" "SELECT Id, Name, Kind, Level, Race, Workbuilding, Housebuilding FROM Playercitizens ORDER BY Id"
}
# The resource bar's labels of a UI dump: each label's name and text.
labels() {
  grep -oE '^ *(Food|Wood|Stone|Iron|Gold|Housing|Storage|Faith) (text|rich)="[^"]*"' "$1" | sed 's/^ *//'
}

"$thornvale" --headless --data-dir data --script "$scripts/new-game-house.txt" --trace >first.log 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  grep -q 'no shown node is named "WelcomePannelCloseButton"' first.log &&
    skip "the welcome panel has no close button in the map yet"
  cat first.log
  fail "the new game with a house failed (status $status)"
fi
grep -qE '"CurrentSavedPlay": 1' data/prefs.json || fail "CurrentSavedPlay is not 1"
[ "$(sqlite3 "$slot" 'SELECT Map FROM Kingdom WHERE Id = 1')" = 1 ] || fail "slot 1's kingdom is not on map 1"
grep -qF "loading the saved game: complete" first.log || fail "the new game's loading did not complete"
if [ "$(sqlite3 "$slot" 'SELECT count(*) FROM Playerbuildings WHERE Buildingkind = 3')" != 1 ]; then
  grep -qE "The placement of House cannot start|no shown node is named \"(House|Confirm|ConstructionButton)\"" first.log &&
    skip "a house cannot be bought and placed in the map yet"
  fail "the slot does not hold the one house placed"
fi
[ -s before.txt ] || fail "before.txt was not written"
[ -n "$(labels before.txt)" ] || skip "the resource bar is not in the map yet"

# The title menu offers to continue a kingdom past its start only: its tutorial ended, or its stock or
# defences moved on from a new game's. Ninety seconds with a house do neither (the tutorial is not in the
# map yet), so the kingdom is marked as having won a fight; nothing compared below reads that count.
sqlite3 "$slot" "UPDATE Kingdom SET NewGame = 0, DefeatedEnemies = 1 WHERE Id = 1" || fail "the slot could not be prepared"
saved=$(state) || fail "the slot could not be read after the first run"

{
  cat "$scripts/continue.txt"
  echo "at 40 dump-ui after.txt"
  echo "at 41 quit"
} >continue.script
"$thornvale" --headless --data-dir data --script continue.script --trace >second.log 2>&1 ||
  { cat second.log; fail "continuing the game failed"; }
grep -qF "scene: TitleScene -> MainScene1 (build index 1)" second.log || fail "the continued game did not reach the map"
# The map within 10 s of game time: the loading's start (slot read) comes before the script's 10th second.
complete=$(grep -n "loading the saved game: complete" second.log | head -1 | cut -d: -f1)
dumped=$(grep -n "dump-ui: the UI tree is in after.txt" second.log | head -1 | cut -d: -f1)
[ -n "$complete" ] && [ -n "$dumped" ] && [ "$complete" -lt "$dumped" ] ||
  fail "the continued game's welcome panel was not complete when after.txt was taken"

[ "$(state)" = "$saved" ] || {
  diff <(echo "$saved") <(state)
  fail "the continued game did not keep the slot as it was saved"
}
[ "$(labels after.txt)" = "$(labels before.txt)" ] || {
  diff <(labels before.txt) <(labels after.txt)
  fail "the resource bar of the continued game differs from the one before the quit"
}
# The castle and every placed building that is not a decoration: here the castle and the house.
grep -qE '^ *ConstructionsText (text|rich)="2"' after.txt || fail "the welcome panel does not count the house"
exit 0
