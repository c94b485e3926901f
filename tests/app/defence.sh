#!/usr/bin/env bash
# The real executable, headless and seeded: a continued kingdom on the first map (NORMAL, no wave yet) of
# the King alone (no fighter, 300 hit points) with a house at (20, -12) to shelter in, a ballista tower at
# (0, -97), 1,000 wood and 10 cannonballs. From 40 s the player opens the sky view, readies the cannon,
# taps the ground at (-15, -35) and fires: one cannonball is paid, and at 70 s the view shows its way back
# with the fire button hidden; back on the map the HUD is shown and the view hidden. Wave 1's one enemy
# finds nobody outside and steals at the square, 85 m from the tower, whose bolts kill it, 5 wood a shot.
# The slot keeps 9 cannonballs, the wood less 5 a shot, one defeated enemy and wave 1; nothing is logged
# as an error.
source "$(dirname "$0")/prologue.sh"

make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 1, NewGame = 0, Map = 1, Wood = 1000, CanonBalls = 10,
    Storage = 5000, DefeatedEnemies = 0;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord WHERE Id <> 1;
  UPDATE Playercitizens SET HP = 300, MaxHP = 300, CombatAttitude = 0, Housebuilding = 2 WHERE Id = 1;
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Level) VALUES (2, 3, 20, -12, 1),
    (3, 86, 0, -97, 1);
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"

cd "$work" || exit 1
output=$("$thornvale" --headless --seed 7 --seconds 480 --share-dir "$share" --data-dir "$work/data" \
  --script "$here/scripts/defence.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
[ -z "${KEEP:-}" ] || echo "$output" >"$work/run.log"

shown() { grep -E "^ *$1 " "$2" | head -1 | grep -qv '\[inactive\]'; }
hidden() { grep -E "^ *$1 " "$2" | head -1 | grep -q '\[inactive\]'; }

# The sky view after the shot: the way back offered, nothing more to fire.
shown SuperiorCameraCanvas sky.txt || fail "the sky view is not shown at 70 s"
shown goBackButton sky.txt || fail "the sky view offers no way back after the shot"
hidden fireButton sky.txt || fail "the fire button is still shown after the shot"
# Back on the map: the HUD again, the sky view gone.
shown MainCanvas back.txt || fail "the HUD is not back after the sky view"
! shown SuperiorCameraCanvas back.txt || fail "the sky view stayed after its back button"

grep -qF "enemy waves: wave 1 comes: 1 scum, 0 normal, 0 elite" <<<"$output" || { echo "$output"; fail "wave 1 did not come with one enemy"; }
grep -qF "enemy waves: wave 1 ended: 1 enemies defeated, 0 citizens lost" <<<"$output" ||
  { grep -F "enemy waves" <<<"$output"; fail "wave 1 did not end with its enemy killed and nobody lost"; }

query() { sqlite3 "$slot" "$1"; }
[ "$(query "SELECT CanonBalls FROM Kingdom")" = 9 ] || fail "cannonballs left: $(query "SELECT CanonBalls FROM Kingdom")"
wood=$(query "SELECT Wood FROM Kingdom")
spent=$((1000 - wood))
[ "$spent" -ge 5 ] && [ $((spent % 5)) -eq 0 ] || fail "the wood is not 5 a bolt less: $wood left of 1000"
[ "$(query "SELECT DefeatedEnemies FROM Kingdom")" = 1 ] || fail "defeated enemies: $(query "SELECT DefeatedEnemies FROM Kingdom")"
[ "$(query "SELECT WaveNum FROM EnemyWaves")" = 1 ] || fail "the wave row reads wave $(query "SELECT WaveNum FROM EnemyWaves")"
[ "$(query "SELECT Dead FROM Playercitizens WHERE Id = 1")" = 0 ] || fail "the King died"
exit 0
