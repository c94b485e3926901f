#!/usr/bin/env bash
# The real executable, headless and seeded: a continued kingdom of the King and three farmers that has
# seen no wave yet, left on its welcome panel for ten minutes of play. Under the panel the world waits: no
# wave comes and the gold stays as it was saved. The back key then closes the panel as its close button
# does (the resource bar and the countdown come back); the kingdom event that waited for the panel comes,
# is answered and closed; and wave 1 comes about 300 s after the welcome panel's close.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 4, NewGame = 0, Map = 1, Food = 480, Gold = 75, DefeatedEnemies = 0;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30), (3, 'Bran', 3, 'Human', 'Farmer', 30, 30),
           (4, 'Cade', 3, 'Human', 'Farmer', 30, 30);
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"

cat >"$work/welcome.txt" <<'EOF2'
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 300 dump-ui early.txt
at 600 dump-ui waiting.txt
at 610 key Escape
at 612 dump-ui closed.txt
at 645 click **/Answer2Pannel
at 647 click **/CloseEvent
at 865 dump-ui before.txt
at 965 dump-ui during.txt
EOF2
output=$(cd "$work" && "$thornvale" --headless --seed 11 --seconds 970 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/welcome.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

label() { grep -E "^ *$2 " "$work/$1" | head -1 | grep -oE 'rich="[^"]*"'; }
shown() { grep -E "^ *$2 " "$work/$1" | head -1 | grep -qv '\[inactive\]'; }
# Ten minutes on the welcome panel: it still stands with its close button, no wave came, and the gold is
# the saved 75 on the bar.
for dump in early.txt waiting.txt; do
  shown "$dump" WelcomePannel || fail "the welcome panel is not shown in $dump"
  grep -qE '^ *WaveInfo \[inactive\]' "$work/$dump" || fail "a wave came under the welcome panel ($dump)"
  shown "$dump" ResourcesSection && fail "the resource bar shows under the welcome panel ($dump)"
done
shown waiting.txt WelcomePannelCloseButton || fail "the welcome panel has no close button after ten minutes"
# (line 4 of the script is the dump at 600 s)
grep -qF "enemy waves: wave 1 comes" <<<"$(sed -n '/script line 4: dump-ui/q;p' <<<"$output")" &&
  fail "wave 1 came under the welcome panel"
grep -qE '^ *Gold text="75"' "$work/waiting.txt" || fail "the gold changed under the welcome panel"

# The back key closed the panel and gave the HUD back; the countdown ran from then.
grep -qE '^ *WelcomePannel ' "$work/closed.txt" && fail "the back key did not close the welcome panel"
shown closed.txt ResourcesSection || fail "the resource bar is not back after the close"
grep -qE '^ *WaveInfo \[inactive\]' "$work/before.txt" || fail "wave 1 came less than 255 s after the close"
grep -E '^ *WaveInfo ' "$work/during.txt" | grep -qv '\[inactive\]' || fail "wave 1 had not come 355 s after the close"
[ "$(label during.txt waveNumber)" = 'rich="1"' ] || fail "the HUD does not show wave 1"
exit 0
