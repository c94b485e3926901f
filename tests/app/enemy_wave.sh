#!/usr/bin/env bash
# The real executable, headless and seeded: a kingdom of the King and eight strong soldiers that has seen no
# wave yet, on the NORMAL difficulty, continued from the title menu; the welcome panel is closed once the
# map has loaded. The first wave falls due about 300 s after that close: the HUD shows wave 1, its enemies
# spawn, the soldiers kill them, and the wave ends without a casualty; its result panel tells so until
# the player closes it; the result screen reads 3 defeated, 0 lost, five stars and five rewards. A kingdom
# event comes a few seconds later and holds the world until it is answered and closed, and the second wave
# comes about 300 s after the result panel's close (a few seconds more for the event's hold; the run ends
# soon after it comes).
# Afterwards the slot's wave row reads wave 1 with the tier counts of the wave formula (W = 0, 9 citizens:
# 3 scum, 0 normal, 0 elite), their sum, the formula's gold figure (13) and the time of the wave's end;
# the kingdom's faith rose by the faith reward of a score of 5 (a draw of 5 to 29) by the wave's end, the
# kills are the soldiers', each citizen with a kill, and only they, earned the first battle's badge and its
# 5 combat at the wave's end, the wave left its one item (19), counted on the result screen with its chest
# and its icon (given back when the screen closes), and nothing was logged as an error.
source "$(dirname "$0")/prologue.sh"

rows=$(eight_soldiers)
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 9, NewGame = 0, Map = 1, Faith = 40, DefeatedEnemies = 0;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord;
  $rows
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"

{ continue_slot0; cat <<'EOF'; } >"$work/wave.txt"
at 295 dump-ui before.txt
at 345 dump-ui during.txt
at 415 dump-ui result.txt
at 417 click **/CloseWaveEndedResumePannelButton
at 419 dump-ui closed.txt
at 440 click **/Answer2Pannel
at 442 click **/CloseEvent
at 655 dump-ui waiting.txt
EOF
combat_before=$(sqlite3 "$slot" "SELECT Id || ':' || Combat FROM Playercitizens ORDER BY Id")
started=$(date -u '+%Y-%m-%d %H:%M:%SZ')
output=$(cd "$work" && "$thornvale" --headless --seed 7 --seconds 736 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/wave.txt" --trace 2>&1)
status=$?
ended=$(date -u '+%Y-%m-%d %H:%M:%SZ')
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

# The wave comes about 300 s after the welcome panel's close and its numbers are on the HUD.
label() { grep -E "^ *$2 " "$work/$1" | grep -oE 'rich="[^"]*"'; }
grep -qE '^ *WaveInfo \[inactive\]' "$work/before.txt" || fail "a wave came before 295 s: $(label before.txt waveNumber)"
grep -E '^ *WaveInfo ' "$work/during.txt" | grep -qv '\[inactive\]' || fail "the wave box is not shown during wave 1"
[ "$(label during.txt waveNumber)" = 'rich="1"' ] || fail "wave 1 had not come by 345 s: $(label during.txt waveNumber)"
[ "$(label during.txt enemynumbers)" = 'rich="3"' ] || fail "the HUD does not count 3 enemies"
[ "$(label during.txt enemyFaction)" != 'rich=""' ] || fail "the HUD names no faction"
grep -qF "enemy waves: wave 1 comes: 3 scum, 0 normal, 0 elite" <<<"$output" || { echo "$output"; fail "wave 1 did not come"; }
grep -qF "enemy waves: wave 1 ended: 3 enemies defeated, 0 citizens lost, score 5" <<<"$output" ||
  { echo "$output"; fail "wave 1 did not end with its 3 enemies defeated and no casualty"; }

# The result panel: what the wave cost and scored, until its close button is clicked; then the countdown
# runs again, and the second wave comes about 300 s later.
shown() { grep -E "^ *$2 " "$work/$1" | grep -qv '\[inactive\]'; }
shown result.txt WaveResultParent || fail "the wave's result screen is not shown"
text() { grep -E "^ *$2 " "$work/$1" | grep -oE 'text="[^"]*"'; }
[ "$(text result.txt WaveEnemiesDefeated)/$(text result.txt WaveCasualties)" = 'text="3"/text="0"' ] ||
  fail "the result screen does not read 3 defeated, 0 lost: $(text result.txt WaveEnemiesDefeated)/$(text result.txt WaveCasualties)"
for i in 1 2 3 4 5; do
  shown result.txt "Star$i" || fail "star $i of the score 5 is not shown"
  shown result.txt "WaveReward$i" || fail "reward $i is not shown"
  [ -n "$(text result.txt "WaveRewardAmount$i" | grep -E '"[1-9][0-9]*"')" ] || fail "reward $i has no amount"
done
# The loot: the one item counted, the chest of a score of 5 and the item's icon, given back on the close.
[ "$(text result.txt WaveLootAmount)" = 'text="1"' ] || fail "the result screen does not count one item: $(text result.txt WaveLootAmount)"
shown result.txt EquipmentChestAnimator || fail "the result screen shows no chest"
shown result.txt ItemImage19 || fail "the steel shortsword's icon is not on the result screen"
grep -qE '^ *WaveResultParent \[inactive\]' "$work/closed.txt" || fail "the close button did not close the result screen"
grep -qE '^ *ItemImage19 \[inactive\]' "$work/closed.txt" || fail "the item's icon stayed after the close"
[ "$(label waiting.txt waveNumber)" = 'rich="1"' ] || fail "wave 2 came before 655 s"
grep -qF "enemy waves: wave 2 comes: 4 scum" <<<"$output" || { echo "$output"; fail "wave 2 did not come"; }

query() { sqlite3 "$slot" "$1"; }
# Wave 1 after wave 0 with 9 citizens on NORMAL (multiplier 1): scum = max(1, 0 + (9 / 4) + 1), normal =
# 0 / 7 + 9 / 10, elite = 0 / 15 + 9 / 20; gold = scum + 2 normal + 3 elite + 10.
scum=$((0 + 9 / 4 + 1)) normal=$((0 / 7 + 9 / 10)) elite=$((0 / 15 + 9 / 20))
gold=$((scum + 2 * normal + 3 * elite + 10))
row=$(query "SELECT WaveNum, ScumNumber, NormalNumber, EliteNumber, EnemyNumber, GoldReward FROM EnemyWaves")
[ "$row" = "1|$scum|$normal|$elite|$((scum + normal + elite))|$gold" ] || fail "the wave row reads $row"
when=$(query "SELECT WaveTime FROM EnemyWaves")
[[ ! "$when" < "$started" && ! "$when" > "$ended" ]] || fail "the wave's time $when is not of this run ($started to $ended)"

# Score 5 pays every slot; faith gets half of (scum / 3 + wave / 2 + normal / 2 + 2 elite + draw x 2).
# The HUD's faith on the result panel, before the kingdom event is answered (an answer may pay faith too);
# the slot keeps at least that.
hud_faith() { grep -E '^ *Faith ' "$work/$1" | grep -oE 'text="[0-9]+"' | grep -oE '[0-9]+'; }
[ "$(hud_faith before.txt)" = 40 ] || fail "the HUD's faith before the wave reads $(hud_faith before.txt)"
faith=$(hud_faith result.txt)
rise=$((faith - 40))
[ "$rise" -ge 5 ] && [ "$rise" -le 29 ] || fail "faith rose by $rise, not by a score-5 reward"
[ "$(query "SELECT Faith FROM Kingdom")" -ge "$faith" ] || fail "the slot lost the wave's faith"
[ "$(query "SELECT DefeatedEnemies FROM Kingdom")" = 3 ] || fail "the kingdom did not count 3 defeated enemies"
[ "$(query "SELECT SUM(DefeatedEnemies), SUM(DefeatedUndeads + DefeatedOrcs + DefeatedHumans + DefeatedBeasts +
         DefeatedSeaDwellers) FROM PlayerCitizenRecord")" = "3|3" ] || fail "the kills are not the soldiers'"
[ "$(query "SELECT COUNT(*) FROM Playercitizens WHERE Dead = 0")" = 9 ] || fail "a citizen died"
# The first battle's badge: held by exactly the citizens with a kill, each 5 combat stronger for it (fewer
# than ten kills each, so no combat from the kills themselves).
killers=$(query "SELECT COUNT(*) FROM PlayerCitizenRecord WHERE DefeatedEnemies > 0")
[ "$killers" -ge 1 ] || fail "no citizen has a kill"
for entry in $combat_before; do
  id=${entry%%:*} before=${entry#*:}
  row=$(query "SELECT r.DefeatedEnemies > 0, r.FirstBattleBadge = 1, p.Combat - $before
               FROM Playercitizens p JOIN PlayerCitizenRecord r ON r.Id = p.Id WHERE p.Id = $id")
  case $row in
    "1|1|5" | "0|0|0") ;;
    *) fail "citizen $id (kill, badge, combat gained) reads $row" ;;
  esac
done
# The first wave leaves one item, the steel shortsword (19), free in the kingdom's inventory.
[ "$(query "SELECT group_concat(Id_Item || ':' || Id_Owner) FROM PlayerItems")" = "19:0" ] ||
  fail "wave 1 left the items $(query "SELECT group_concat(Id_Item) FROM PlayerItems")"
exit 0
