#!/usr/bin/env bash
# The real executable, headless and seeded, as a player continuing a slot: no food in store, 700 gold,
# storage 2,000; the King and citizen 2 (a farm worker) at 1 hit point and hunger 1, citizen 3 (level 10,
# farming 30) at the same farm. The first meal finds no food: the King and citizen 2 start starving and die
# 10 s later. By 100 s the game-over panel is up; its gold button revives the King (the panel goes, the
# resource bar comes back). At the quit (150 s) the King is alive at full health, citizen 2 is dead without
# its job and its farm slot is free, the gold is 200, one death is counted, two citizens, and citizen 3's two
# minutes of work gave it level 11, farming 31 and a maximum of 101. The same run with the video button
# (a 5 s stand-in) instead revives the King by 111 s and leaves the gold at 700. No error logged.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

fixture() {
  mkdir -p "$1"
  make_slot "$1" 1 "
    UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1, Food = 0, Gold = 700, Storage = 2000,
      Deaths = 0, KingdomDate = '$(date '+%Y-%m-%d %H:%M:%S')';
    DELETE FROM Playercitizens WHERE Id > 1; DELETE FROM PlayerCitizenRecord;
    UPDATE Playercitizens SET HP = 1, MaxHP = 100, Hunger = 1 WHERE Id = 1;
    INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
      VALUES (2, 'Alda', 3, 'Human', 'Farmer', 1, 30, 1, 100, 5, 2),
             (3, 'Bran', 10, 'Human', 'FemaleFarmer', 100, 100, 100, 100, 30, 2);
    INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2) VALUES (2, 4, 0, -55, 2, 3);"
}

# play DIR BUTTON DUMP_AT: continues the slot, closes the welcome panel, dumps the HUD at 100 s, presses
# BUTTON, dumps again at DUMP_AT and quits at 150 s.
play() {
  cat >"$1/play.txt" <<EOT
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 100 dump-ui $1/over.txt
at 100.5 click **/$2
at $3 dump-ui $1/after.txt
at 150 quit
EOT
  output=$("$thornvale" --headless --seed 7 --seconds 170 --share-dir "$share" --data-dir "$1/data" \
    --script "$1/play.txt" --trace 2>&1)
  status=$?
  [ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
  errors=$(grep '\[error\]' <<<"$output")
  [ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
  grep -qE '^ *GameOverPannel ' "$1/over.txt" && ! grep -qE '^ *GameOverPannel \[inactive\]' "$1/over.txt" ||
    fail "$2: the game-over panel is not shown at 100 s"
  grep -qE '^ *GameOverPannel \[inactive\]' "$1/after.txt" || fail "$2: the game-over panel is still shown"
  grep -qE '^ *ResourcesSection \[inactive\]' "$1/after.txt" && fail "$2: the resource bar did not come back"
  return 0
}

gold=$work/gold
fixture "$gold/data"
play "$gold" ReviveKingWithGold 102
query() { sqlite3 "$1/data/SaveSlot1.bytes" "$2"; }
[ "$(query "$gold" "SELECT Dead, HP, MaxHP FROM Playercitizens WHERE Id = 1")" = "0|100|100" ] ||
  fail "the King after the gold revival: $(query "$gold" "SELECT Dead, HP, MaxHP FROM Playercitizens WHERE Id = 1")"
[ "$(query "$gold" "SELECT Dead, Workbuilding FROM Playercitizens WHERE Id = 2")" = "1|0" ] ||
  fail "citizen 2: $(query "$gold" "SELECT Dead, Workbuilding FROM Playercitizens WHERE Id = 2")"
[ "$(query "$gold" "SELECT Worker1 FROM Playerbuildings WHERE Id = 2")" = 0 ] || fail "citizen 2's farm slot is held"
[ "$(query "$gold" "SELECT Gold, Deaths, NCitizens FROM Kingdom")" = "200|1|2" ] ||
  fail "the kingdom reads gold, deaths, citizens $(query "$gold" "SELECT Gold, Deaths, NCitizens FROM Kingdom")"
[ "$(query "$gold" "SELECT Level, Farming, MaxHP FROM Playercitizens WHERE Id = 3")" = "11|31|101" ] ||
  fail "citizen 3 reads level, farming, maximum $(query "$gold" "SELECT Level, Farming, MaxHP FROM Playercitizens WHERE Id = 3")"

video=$work/video
fixture "$video/data"
play "$video" ViewAdToReviveKing 111
[ "$(query "$video" "SELECT Dead, HP FROM Playercitizens WHERE Id = 1")" = "0|100" ] || fail "the video did not revive the King"
[ "$(query "$video" "SELECT Gold FROM Kingdom")" = 700 ] || fail "the video revival cost gold"
exit 0
