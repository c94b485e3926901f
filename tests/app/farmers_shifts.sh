#!/usr/bin/env bash
# The real executable, headless and seeded: a PACIFIC kingdom of the King and 60 farmers, ten at each of six
# farms on open ground south of the castle, continued from the title menu and played for 2,400 s. No wave
# comes; the kingdom event that comes every seven minutes holds the world until it is answered and closed,
# as a player does; every farmer, the last loaded ones too, ends a shift at its farm and goes back to work
# there afterwards (the log tells both, per citizen), and nothing is logged as an error.
source "$(dirname "$0")/prologue.sh"

# Farms (kind 4), ids 2 to 7, in two rows of three; farmers 2 to 61, ten a farm.
farms="" citizens="" id=2
for farm in 2 3 4 5 6 7; do
  x=$(( (farm - 2) % 3 * 25 - 25 )) z=$(( (farm - 2) / 3 * -20 - 55 ))
  workers=""
  for slot in $(seq 1 10); do
    citizens+="($id, 'Farmer$id', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, $farm),"
    workers+="$id,"
    id=$((id + 1))
  done
  farms+="($farm, 4, $x, $z, ${workers%,}),"
done
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 61, NewGame = 0, Map = 1, Food = 100000, Storage = 200000;
  UPDATE PlayerOptions SET Difficulty = 'PACIFIC';
  DELETE FROM Playercitizens WHERE Id > 1; DELETE FROM PlayerCitizenRecord;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
    VALUES ${citizens%,};
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2, Worker3, Worker4, Worker5,
    Worker6, Worker7, Worker8, Worker9, Worker10) VALUES ${farms%,};"

printf 'at 4 click TitleCanvas/Slots/Slot0\nat 4.5 click TitleCanvas/ContinueButton\nat 30 click **/WelcomePannelCloseButton\n' \
  >"$work/continue.txt"
# The events come 420 s apart from about 426 s on; each is answered and closed a few seconds later.
for shown in 426 846 1266 1686 2106; do
  printf 'at %d click **/Answer2Pannel\nat %d click **/CloseEvent\n' $((shown + 9)) $((shown + 11)) >>"$work/continue.txt"
done
play_headless "$work/run.log" 2400 "$work/continue.txt"
grep -qF "enemy waves: wave" "$work/run.log" && fail "a wave came to a PACIFIC kingdom"

missing=""
for id in $(seq 2 61); do
  farm=$(( (id - 2) / 10 + 2 ))
  # The shift's end, then an arrival at the farm after it.
  after=$(grep -nF "Citizen $id ends its shift at building $farm" "$work/run.log" | head -1 | cut -d: -f1)
  if [ -z "$after" ]; then missing+=" $id(no shift end)"; continue; fi
  back=$(grep -nF "Citizen $id is inside building $farm" "$work/run.log" | tail -1 | cut -d: -f1)
  [ "${back:-0}" -gt "$after" ] || missing+=" $id(not back)"
done
[ -z "$missing" ] || fail "farmers that did not end a shift and go back to work:$missing"
exit 0
