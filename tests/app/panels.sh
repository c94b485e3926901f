#!/usr/bin/env bash
# The real executable, headless, English: a continued kingdom with 5,000 gold and 500 faith, a farm at
# (22, -4) with three farmers of Farming 20 at work in it, an unemployed soldier and a dead farmer of level
# 7. The player opens the farm's sheet, trains its workers and raises it a level; lists the soldiers in the
# finder and opens the one's sheet; revives the dead farmer in the graveyard. The dumps show each panel and
# each panel gone after its close; after the quit the slot holds the raised farm, the trained farmers and
# the revived one at level 6, and 35 faith less.
source "$(dirname "$0")/prologue.sh"

make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 5, NewGame = 0, Map = 1, Gold = 5000, Faith = 500,
    Wood = 2000, Stone = 2000, Iron = 2000, Storage = 20000;
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding, Dead)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 20, 2, 0),
           (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 20, 2, 0),
           (4, 'Cade', 3, 'Human', 'Farmer', 30, 30, 100, 100, 20, 2, 0),
           (5, 'Sven', 4, 'Human', 'Soldier', 40, 40, 100, 100, 0, 0, 0),
           (6, 'Odo', 7, 'Human', 'Farmer', 0, 50, 100, 100, 30, 0, 1);
  INSERT OR IGNORE INTO PlayerCitizenRecord (Id) VALUES (2), (3), (4), (5), (6);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Level, Worker1, Worker2, Worker3)
    VALUES (2, 4, 22, -4, 1, 2, 3, 4);"

cd "$work" || exit 1
output=$("$thornvale" --headless --seconds 64 --seed 5 --share-dir "$share" --data-dir "$work/data" \
  --script "$here/scripts/panels.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

# open MENU FILE: the menu (a child of the canvas) is shown in the dump; text NODE FILE: the label's text.
open() { grep -qE "^  $1 rect=" "$2"; }
text() { grep -E "^ *$1 " "$2" | head -1 | sed -E 's/.* text="([^"]*)".*/\1/'; }
# The names on the shown panels of a grid.
listed() { awk -v grid="$1" '
  $1 == grid { depth = index($0, grid); inside = 1; next }
  inside && index($0, $1) <= depth { inside = 0 }
  inside && $1 == "Name" { sub(/.*text="/, ""); sub(/".*/, ""); print }' "$2" | sort | tr '\n' ' '; }

open BuildingInfo building1.txt || fail "the farm's sheet did not open"
[ "$(text buildingLevel building1.txt)" = 1 ] || fail "the farm's level on its sheet: $(text buildingLevel building1.txt)"
slots="$(text WorkerName0 building1.txt) $(text WorkerName1 building1.txt) $(text WorkerName2 building1.txt)"
[ "$slots" = "Alda Bran Cade" ] || fail "the farm's worker slots: $slots"
[ "$(text buildingLevel building2.txt)" = 2 ] || fail "after the level up: $(text buildingLevel building2.txt)"
! open BuildingInfo building3.txt || fail "the building's sheet is still up after its close"

open LocationInfo finder.txt || fail "the finder did not open"
[ "$(listed citizenLocationGrid finder.txt)" = "Sven " ] || fail "the soldiers listed: $(listed citizenLocationGrid finder.txt)"
open CitizenInfo citizen.txt || fail "the soldier's sheet did not open"
[ "$(text ct_Name citizen.txt)" = Sven ] || fail "the soldier's sheet: $(text ct_Name citizen.txt)"
[ "$(text ct_Level citizen.txt)" = 4 ] || fail "the soldier's level: $(text ct_Level citizen.txt)"
grep -qE "^ *ct_Kill fill" citizen.txt || fail "the soldier's sheet has no execute button"
! open CitizenInfo citizen2.txt || fail "the citizen's sheet is still up after its close"

open Graveyard graveyard1.txt || fail "the graveyard did not open"
offer=""
for name in RaiseCitizenLevelAmount RaiseCitizenCostAmount RaiseCitizenCostAmount2 ReviveCitizenLevelAmount \
  ReviveCitizenCostAmount1 ReviveCitizenCostAmount2; do
  offer+="$(text "$name" graveyard1.txt) "
done
[ "$offer" = "3 17 17 6 35 35 " ] || fail "the graveyard's offer for Odo: $offer"
! open Graveyard graveyard2.txt || fail "the graveyard is still up after its close"

query() { sqlite3 "$slot" "$1"; }
[ "$(query "SELECT Level FROM Playerbuildings WHERE Id = 2")" = 2 ] || fail "the farm's level in the slot"
trained=$(query "SELECT count(*) FROM Playercitizens WHERE Id IN (2, 3, 4) AND Farming > 20")
[ "$trained" = 3 ] || fail "$trained of the three farmers were trained"
odo=$(query "SELECT Dead || ' ' || Level FROM Playercitizens WHERE Id = 6")
[ "$odo" = "0 6" ] || fail "the revived farmer's row (Dead Level): $odo"
[ "$(query "SELECT Faith FROM Kingdom")" = 465 ] || fail "the kingdom's faith: $(query "SELECT Faith FROM Kingdom")"
exit 0
