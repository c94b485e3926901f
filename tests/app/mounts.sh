#!/usr/bin/env bash
# The real executable, headless, English: a continued kingdom with 1,000 gold, three potions, a stable at
# (22, -4) holding a griffin that the soldier Guard rides, and the knight Scout on foot at 60 of 100 hit
# points. The player buys two horses at the stable's sheet, is refused a dragon for want of gold, removes a
# horse; then gives the knight a potion, turns it fighting, lends it the horse from its sheet, renames it
# Warden and mounts it from the bar. The dumps show the stable's counts and the advice, then the horse
# lent and the mount button; the slot keeps one horse, the griffin, 900 gold and the knight's new name,
# mount, attitude and potion.
source "$(dirname "$0")/prologue.sh"

make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1, Gold = 1000, Food = 500,
    Potions = 3, Mounts = 1, Storage = 5000;
  UPDATE PlayerMounts SET Amount = 1 WHERE Name = 'Griffin';
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Workbuilding, CombatAttitude, Mount)
    VALUES (2, 'Scout', 20, 'Human', 'Knight', 60, 100, 100, 100, 0, 0, 0),
           (3, 'Guard', 5, 'Human', 'Soldier', 50, 50, 100, 100, 0, 0, 10);
  INSERT OR IGNORE INTO PlayerCitizenRecord (Id) VALUES (2), (3);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Level) VALUES (2, 22, 22, -4, 1);"

cd "$work" || exit 1
output=$("$thornvale" --headless --seed 7 --share-dir "$share" --data-dir "$work/data" \
  --script "$here/scripts/mounts.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

text() { grep -E "^ *$1 " "$2" | head -1 | sed -E 's/.* text="([^"]*)".*/\1/'; }
shown() { grep -qE "^ *$1 " "$2"; }

[ "$(text HorsesAvailable stable.txt)" = 2 ] || fail "free horses after two purchases: $(text HorsesAvailable stable.txt)"
[ "$(text GriffinsAvailable stable.txt)" = 0 ] || fail "free griffins (the soldier rides it): $(text GriffinsAvailable stable.txt)"
grep -q "You don't have enough Gold." stable.txt || fail "the dragon's refusal was not advised"
[ "$(text HorsesAvailable ride.txt)" = 0 ] || fail "free horses after the loan: $(text HorsesAvailable ride.txt)"
shown ButtonCitizenMount ride.txt || fail "the bar's mount button is not shown"

query() { sqlite3 "$slot" "$1"; }
[ "$(query "SELECT Amount FROM PlayerMounts WHERE Name = 'Horse'")" = 1 ] || fail "horses in the slot"
[ "$(query "SELECT Amount FROM PlayerMounts WHERE Name = 'Griffin'")" = 1 ] || fail "griffins in the slot"
kingdom=$(query "SELECT Gold || ' ' || Potions || ' ' || Mounts FROM Kingdom")
[ "$kingdom" = "900 2 2" ] || fail "the kingdom's gold, potions and mounts: $kingdom"
knight=$(query "SELECT Name || ' ' || Mount || ' ' || CombatAttitude FROM Playercitizens WHERE Id = 2")
[ "$knight" = "Warden 1 1" ] || fail "the knight's name, mount and attitude: $knight"
hp=$(query "SELECT HP FROM Playercitizens WHERE Id = 2")
[ "$hp" -ge 85 ] && [ "$hp" -le 88 ] || fail "the knight's hit points after the potion and the meals: $hp"
[ "$(query "SELECT PotionsConsumed FROM PlayerCitizenRecord WHERE Id = 2")" = 1 ] || fail "the potion was not counted"
food=$(query "SELECT Food FROM Kingdom")
[ $(( (500 - food) % 7 )) -eq 0 ] && [ "$food" -lt 500 ] || fail "the food eaten is not 7 a meal: $food left of 500"
[ "$(query "SELECT Mount FROM Playercitizens WHERE Id = 3")" = 10 ] || fail "the soldier's griffin"
exit 0
