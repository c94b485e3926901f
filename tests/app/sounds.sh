#!/usr/bin/env bash
# The game's sound, heard through its audio log: a kingdom of the King and eight strong soldiers with
# 5,000 of each stock that has seen no wave yet, on NORMAL, continued from the title menu. The welcome
# panel is closed at 30 s, a house is bought and placed from 40 s on, and the run ends at 470 s, after wave 1.
# The opening track starts 9 s after the map (none before), the placement sounds, the wave's horn sounds
# when the wave comes, then the fight (a swing or a hit) and a death; the slot holds the house. With the
# player's mute on, the master mute comes on before the opening track.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=$(eight_soldiers)
kingdom="
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 9, NewGame = 0, Map = 1, Faith = 40, DefeatedEnemies = 0,
    Food = 5000, Beer = 5000, Potions = 5000, Mushrooms = 5000, Wood = 5000, Stone = 5000, Iron = 5000, Gold = 5000;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord;
  $rows
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"

{ continue_slot0; cat <<'EOF2'; } >"$work/play.txt"
at 40 click **/ConstructionButton
at 40.3 click **/House
at 40.6 drag-world 0 0 20 20 0.3
at 41 click **/Confirm
at 470 quit
EOF2

# The game time of the first line of the log matching a pattern ("" when none does).
first() { grep -E "$2" "$1" | head -1 | cut -d' ' -f1; }
before() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }

mkdir -p "$work/data"
make_slot "$work/data" 1 "$kingdom"
output=$(cd "$work" && "$thornvale" --headless --seed 7 --share-dir "$share" --data-dir "$work/data" \
  --audio-log "$work/audio.txt" --script "$work/play.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output" | tail -40; fail "exit status $status"; }
log=$work/audio.txt
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

opening=$(first "$log" ' play Music Music/Opening ')
[ -n "$opening" ] || { cat "$log"; fail "the opening track was never played"; }
before 9 "$opening" && before "$opening" 30 || fail "the opening track started at $opening s, not between 9 and 30 s"
music=$(first "$log" ' play Music ')
[ "$music" = "$opening" ] || fail "music played at $music s, before the opening track"
placed=$(first "$log" ' (play|oneshot) SFX Sounds/Place[123] ')
[ -n "$placed" ] && before "$placed" 42.01 || { cat "$log"; fail "no placement sound by 42 s (first at '$placed')"; }
horn=$(first "$log" ' oneshot SFX Sounds/WaveHorn ')
[ -n "$horn" ] || { cat "$log"; fail "the wave's horn never sounded"; }
grep -qF "enemy waves: wave 1 comes" <<<"$output" || fail "wave 1 did not come"
fight=$(first "$log" ' oneshot SFX Sounds/(Swing|Hit) ')
[ -n "$fight" ] && before "$horn" "$fight" || fail "no swing or hit after the horn (horn $horn, fight '$fight')"
death=$(first "$log" ' play SFX Sounds/Death ')
[ -n "$death" ] && before "$horn" "$death" || fail "no death sounded after the horn (death '$death')"
[ "$(sqlite3 "$work/data/SaveSlot1.bytes" "SELECT COUNT(*) FROM Playerbuildings WHERE Buildingkind = 3")" -ge 1 ] ||
  fail "the slot holds no house"

# Muted: the master mute comes on before the opening track, which plays silenced.
rm -rf "$work/data" && mkdir -p "$work/data"
make_slot "$work/data" 1 "$kingdom; UPDATE PlayerOptions SET MuteSound = 1"
printf 'at 4 click TitleCanvas/Slots/Slot0\nat 4.5 click TitleCanvas/ContinueButton\nat 30 quit\n' >"$work/muted.txt"
(cd "$work" && "$thornvale" --headless --seed 7 --share-dir "$share" --data-dir "$work/data" \
  --audio-log "$work/muted-audio.txt" --script "$work/muted.txt" >/dev/null 2>&1) || fail "the muted run failed"
mute=$(first "$work/muted-audio.txt" ' mute on$')
opening=$(first "$work/muted-audio.txt" ' play Music Music/Opening ')
[ -n "$mute" ] && [ -n "$opening" ] && before "$mute" "$opening" ||
  { cat "$work/muted-audio.txt"; fail "the mute did not come on before the opening track"; }
exit 0
