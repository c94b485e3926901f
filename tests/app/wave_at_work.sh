#!/usr/bin/env bash
# The real executable, headless and seeded: the first wave's kingdom (the King and eight strong soldiers,
# NORMAL, no wave yet) with its soldiers employed at a farm on open ground south of the castle. They walk
# to the farm and work in it; when wave 1 comes about 300 s into the map each one comes out of the farm to
# fight, the wave ends with its 3 enemies defeated and nobody lost, and after it (its result panel closed,
# and the kingdom event that comes at about 426 s, under that panel, holding the world until it is
# answered and closed) every soldier walks back to the farm and works in it again. Nothing is logged as
# an error.
source "$(dirname "$0")/prologue.sh"

rows=""
for id in $(seq 2 9); do
  rows+="INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Combat, CombatAttitude, WeaponType,
           Workbuilding) VALUES ($id, 'Guard$id', 20, 'Human', 'Soldier', 400, 400, 150, 1, 1, 2);"
done
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 9, NewGame = 0, Map = 1, Faith = 40, DefeatedEnemies = 0;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord;
  $rows
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2, Worker3, Worker4,
    Worker5, Worker6, Worker7, Worker8) VALUES (2, 4, 0, -55, 2, 3, 4, 5, 6, 7, 8, 9);
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"

printf '%s\n' 'at 4 click TitleCanvas/Slots/Slot0' 'at 4.5 click TitleCanvas/ContinueButton' \
  'at 30 click **/WelcomePannelCloseButton' 'at 432 click **/CloseWaveEndedResumePannelButton' 'at 435 click **/Answer2Pannel' \
  'at 437 click **/CloseEvent' >"$work/wave.txt"
play_headless "$work/run.log" 520 "$work/wave.txt"

line() { grep -nF "$1" "$work/run.log" | head -1 | cut -d: -f1; }
came=$(line "enemy waves: wave 1 comes: 3 scum")
[ -n "$came" ] || fail "wave 1 did not come"
ended=$(line "enemy waves: wave 1 ended: 3 enemies defeated, 0 citizens lost")
[ -n "$ended" ] || { grep -F "enemy waves" "$work/run.log"; fail "wave 1 did not end with its 3 enemies defeated"; }

# Whether TEXT is logged between lines FROM and TO.
logged_between() {
  grep -nF "$1" "$work/run.log" | cut -d: -f1 | awk -v from="$2" -v to="$3" '$1 >= from && $1 <= to { found = 1 } END { exit !found }'
}
problems=""
for id in $(seq 2 9); do
  logged_between "Citizen $id is inside building 2" 1 "$came" || problems+=" $id(never at work)"
  logged_between "Citizen $id comes out of building 2" "$came" "$ended" || problems+=" $id(stayed inside)"
  logged_between "Citizen $id is inside building 2" "$ended" 1000000000 || problems+=" $id(not back at work)"
done
[ -z "$problems" ] || fail "soldiers:$problems"
exit 0
