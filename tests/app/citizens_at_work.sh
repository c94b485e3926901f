#!/usr/bin/env bash
# The real executable, headless: a saved game whose citizens 2 and 3 work at a farm on open ground south of
# the castle and citizens 4 and 5 at a farm standing in the lake, its entrance in the water, off the walkable
# ground. Continued from the title menu, its welcome panel closed once shown (the world waits under it), and
# played for 55 s after that: the first two walk to their
# farm and keep their job; the other two cannot reach theirs and lose it, so when the run ends as a player's
# quit their rows read Workbuilding 0 and the lake farm's worker slots are free; the open farm still holds
# its two. No error logged.
source "$(dirname "$0")/prologue.sh"

# Farms (kind 4): their entrance lies 5 m south of their middle.
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 5, NewGame = 0, Map = 1;
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 2),
           (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 2),
           (4, 'Cade', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 3),
           (5, 'Dara', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 3);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2)
    VALUES (2, 4, 0, -55, 2, 3), (3, 4, 102, -76, 4, 5);"

printf 'at 4 click TitleCanvas/Slots/Slot0\nat 4.5 click TitleCanvas/ContinueButton\nat 20 click **/WelcomePannelCloseButton\n' \
  >"$work/continue.txt"
# The map starts about 5 s in.
output=$("$thornvale" --headless --seconds 75 --seed 7 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/continue.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
grep -qF "FinishLoadingCitizens" <<<"$output" || { echo "$output"; fail "the roster did not finish loading"; }

for id in 2 3; do
  grep -qF "Citizen $id is inside building 2" <<<"$output" || fail "citizen $id did not reach the open farm"
done
for id in 4 5; do
  grep -qF "Citizen $id cannot reach its workplace 3" <<<"$output" || fail "citizen $id did not give up the lake farm"
done

query() { sqlite3 "$slot" "$1"; }
jobs=$(query "SELECT group_concat(Id || ':' || Workbuilding, ' ') FROM (SELECT Id, Workbuilding FROM Playercitizens WHERE Id > 1 ORDER BY Id)")
[ "$jobs" = "2:2 3:2 4:0 5:0" ] || fail "the citizens' jobs after the run: $jobs (expected 2:2 3:2 4:0 5:0)"
slots=$(query "SELECT Id || ':' || Worker1 || ',' || Worker2 FROM Playerbuildings WHERE Id IN (2, 3) ORDER BY Id" | tr '\n' ' ')
[ "$slots" = "2:2,3 3:0,0 " ] || fail "the farms' worker slots after the run: $slots"
exit 0
