#!/usr/bin/env bash
# The real executable killed (SIGKILL) while it plays, at moments taken from its own trace of each kind of
# write and at random offsets after them. Two kinds of play, each from the title menu:
#   - a new game through the story: the daily calendar starts again, a house is placed and paid, objective 1
#     is done and claimed, the minute saves run;
#   - a kingdom continued on HARD with soldiers and a few weak farmers: the first wave comes, is fought and
#     saved with its rewards, the citizens it kills are saved as they die, the minute saves run.
# After every kill the next start checks the slots and offers what it can, no slot is set aside, the
# checker finds no breach in any slot, the preferences are whole, and the slot is a state the run passed
# through (each house standing is a house paid: its beds are the kingdom's). The count of kills after each
# kind of write is printed. One more run per play is killed with its whole process group while it writes
# the preferences.
set -uo pipefail
thornvale=$1
share=$2
check=$3
source "$(dirname "$0")/saves.sh"
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kills=${CRASH_KILLS:-36}
parallel=3
budget_seconds=${CRASH_BUDGET:-900}

# The plays: a script and the folder each run starts from.
grep -v "quit" "$scripts/new-game-house.txt" >"$work/new-game.txt"
cat >>"$work/new-game.txt" <<'EOF'
at 87 click **/ObjectivesButton
at 88 click **/Objective1
at 89 click **/ClaimReward
at 190 quit
EOF
mkdir -p "$work/seed-new-game"

rows=""
for id in $(seq 2 7); do
  rows+="INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Combat, CombatAttitude, WeaponType)
         VALUES ($id, 'Guard$id', 20, 'Human', 'Soldier', 400, 400, 150, 1, 1);
         INSERT INTO PlayerCitizenRecord (Id) VALUES ($id);"
done
for id in $(seq 8 11); do
  rows+="INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP) VALUES ($id, 'Farmer$id', 1, 'Human', 'Farmer', 3, 3);
         INSERT INTO PlayerCitizenRecord (Id) VALUES ($id);"
done
mkdir -p "$work/seed-wave"
make_slot "$work/seed-wave" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 11, Housing = 20, NewGame = 0, Map = 1, DefeatedEnemies = 0;
  DELETE FROM Playercitizens WHERE Id <> 1; DELETE FROM PlayerCitizenRecord WHERE Id <> 1;
  $rows
  UPDATE PlayerOptions SET Difficulty = 'HARD';
  UPDATE EnemyWaves SET WaveNum = 0, EnemyNumber = 0, ScumNumber = 0, NormalNumber = 0, EliteNumber = 0,
    GoldReward = 10, WaveTime = '0001-01-01 00:00:00';"
{ continue_slot0; cat <<'EOF'; } >"$work/wave.txt"
at 300 quit
EOF

# Each kind of write by the trace line that comes just before it, and the play that makes it.
kinds=(calendar placement objective claim minute kingdom wave death)
declare -A pattern=(
  [calendar]="preferences: writing"
  [placement]="slot write: the new building"
  [objective]="slot write: Objectives"
  [claim]="slot write: claiming an objective"
  [minute]="slot write: saving the citizens"
  [kingdom]="slot write: Kingdom"
  [wave]="slot write: the end of wave"
  [death]="slot write: the death of"
)
declare -A play=([calendar]=new-game [placement]=new-game [objective]=new-game [claim]=new-game
  [minute]=new-game [kingdom]=wave [wave]=wave [death]=wave)
all_writes=$(printf '%s\n' "${pattern[@]}" | paste -sd'|')

# run PLAY DIR LOG [extra options]: the play on DIR in the background; sets $pid.
run() {
  local name=$1 dir=$2 log=$3
  shift 3
  (cd "$dir" && exec setsid "$thornvale" --headless --seed 11 --share-dir "$share" --data-dir "$dir/data" \
    --script "$work/$name.txt" --trace "$@" >"$log" 2>&1) &
  pid=$!
}
prepare() {
  rm -rf "$2"
  mkdir -p "$2/data"
  cp -r "$work/seed-$1"/. "$2/data/"
}

# sound DIR PLAY: what any kill must leave; prints the first fault.
sound() {
  local dir=$1 name=$2 output status file
  output=$("$thornvale" --headless --seconds 2.9 --share-dir "$share" --data-dir "$dir/data" --trace 2>&1)
  status=$?
  [ "$status" -eq 0 ] || { echo "the next start ended with $status: $(tail -5 <<<"$output")"; return 1; }
  grep -qF "title: save slots checked" <<<"$output" || { echo "the next start did not check the slots"; return 1; }
  ! grep -qE "cannot be used|\[error\]" <<<"$output" || { echo "the next start: $(grep -E "cannot be used|\[error\]" <<<"$output")"; return 1; }
  [ -z "$(find "$dir/data" -name '*.damaged*')" ] || { echo "a slot was set aside"; return 1; }
  for file in "$dir"/data/SaveSlot*.bytes; do
    "$check" "$file" >"$dir/check.txt" 2>&1 || { cat "$dir/check.txt"; return 1; }
  done
  if [ -f "$dir/data/prefs.json" ]; then
    head -c1 "$dir/data/prefs.json" | grep -q "{" && tail -c2 "$dir/data/prefs.json" | grep -q "}" ||
      { echo "the preferences are not whole: $(cat "$dir/data/prefs.json")"; return 1; }
  fi
  if [ "$name" = new-game ] && [ -f "$dir/data/SaveSlot2.bytes" ]; then
    # No citizen is hired or lost in this play: the free beds are the start's and each house's six.
    local row
    row=$(sqlite3 "$dir/data/SaveSlot2.bytes" "SELECT Housing, NCitizens, (SELECT count(*) FROM Playerbuildings WHERE Buildingkind = 3) FROM Kingdom")
    IFS='|' read -r housing citizens houses <<<"$row"
    [ "$housing" -eq $((20 + 6 * houses)) ] || { echo "housing $housing with $houses houses standing ($row)"; return 1; }
  fi
  return 0
}

# The plays without a kill: each makes the writes its kinds name, and leaves a sound kingdom.
for name in new-game wave; do
  prepare "$name" "$work/reference-$name"
  run "$name" "$work/reference-$name" "$work/reference-$name.log"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || { tail -20 "$work/reference-$name.log"; fail "the $name play ended with $status"; }
  fault=$(sound "$work/reference-$name" "$name") || fail "the $name play without a kill: $fault"
done
for kind in "${kinds[@]}"; do
  seen=$(grep -cE "${pattern[$kind]}" "$work/reference-${play[$kind]}.log")
  [ "$seen" -gt 0 ] || fail "the ${play[$kind]} play never made a $kind write (\"${pattern[$kind]}\")"
done

# lines_of PATTERN FILE: how many lines of FILE match (0 before the file is there).
lines_of() {
  local n
  n=$(grep -cE "$1" "$2" 2>/dev/null)
  echo "${n:-0}"
}

# kill_once I KIND: one play killed after an occurrence of its kind's line; writes DIR/result.
kill_once() {
  local i=$1 kind=$2 name=${play[$2]} dir="$work/kill$1" seen occurrence offset waited=0 fault after
  prepare "$name" "$dir"
  seen=$(grep -cE "${pattern[$kind]}" "$work/reference-$name.log")
  occurrence=$((RANDOM % (seen < 4 ? seen : 4) + 1))
  offset=$((RANDOM % 60))
  run "$name" "$dir" "$dir/play.log"
  while [ "$(lines_of "${pattern[$kind]}" "$dir/play.log")" -lt "$occurrence" ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.005
    waited=$((waited + 1))
  done
  sleep "$(printf '0.%03d' "$offset")"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  after=$(grep -E "$all_writes" "$dir/play.log" | tail -1)
  for k in "${kinds[@]}"; do
    if grep -qE "${pattern[$k]}" <<<"$after"; then after=$k; break; fi
  done
  [ -n "$after" ] || after=none
  if fault=$(sound "$dir" "$name"); then
    echo "ok $kind $after" >"$dir/result"
  else
    echo "FAIL kill $i ($kind, occurrence $occurrence, +${offset} ms, last write $after): $fault" >"$dir/result"
  fi
}

began=$(date +%s)
done=0
declare -A count lastwrite
for ((i = 0; i < kills; i += parallel)); do
  if (($(date +%s) - began > budget_seconds)); then
    echo "time budget spent after $done kills"
    break
  fi
  for ((j = i; j < i + parallel && j < kills; j++)); do
    kill_once "$j" "${kinds[j % ${#kinds[@]}]}" &
  done
  wait
  for ((j = i; j < i + parallel && j < kills; j++)); do
    result=$(cat "$work/kill$j/result" 2>/dev/null || echo "FAIL kill $j left no result")
    case "$result" in
      ok\ *)
        read -r _ aimed last <<<"$result"
        count[$aimed]=$((${count[$aimed]:-0} + 1))
        lastwrite[$last]=$((${lastwrite[$last]:-0} + 1))
        ;;
      *) cat "$work/kill$j/play.log" | grep -E "$all_writes|error" | tail -5; fail "$result" ;;
    esac
    rm -rf "$work/kill$j"
    done=$((done + 1))
  done
done

# The process group killed while it writes the preferences (the calendar's, at a new game).
for ((i = 0; i < 3; i++)); do
  dir="$work/group$i"
  prepare new-game "$dir"
  run new-game "$dir" "$dir/play.log"
  while ! grep -qF "preferences: writing" "$dir/play.log" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
  kill -KILL -- "-$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  fault=$(sound "$dir" new-game) || fail "the process group killed while writing the preferences: $fault"
  [ -z "$(find "$dir/data" -name '*.tmp*')" ] || fail "a temporary file of the preferences is left"
  done=$((done + 1))
done

summary="" last=""
for kind in "${kinds[@]}"; do summary+=" $kind ${count[$kind]:-0};"; done
for kind in "${kinds[@]}" none; do last+=" $kind ${lastwrite[$kind]:-0};"; done
echo "$done kills during play, each followed by a sound start"
echo "kills aimed after each kind of write:$summary"
echo "the last write the killed run had begun:$last"
[ "$done" -ge 30 ] || fail "only $done kills in the time budget"
for kind in "${kinds[@]}"; do
  [ "${count[$kind]:-0}" -gt 0 ] || fail "no kill came after a $kind write"
done
