#!/usr/bin/env bash
# Two copies of the game started on one data folder: the second says so, ends with status 1 and touches
# nothing; the first's slots come out exactly as those of a run that was alone.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$work"' EXIT

# Through the slot check, into the title menu.
run_args=(--headless --seconds 3.2 --share-dir "$share")

make_fixture "$work/alone"
"$thornvale" "${run_args[@]}" --data-dir "$work/alone" >/dev/null 2>&1 || fail "a run alone failed"

data="$work/shared"
make_fixture "$data"
"$thornvale" "${run_args[@]}" --data-dir "$data" >"$work/first.log" 2>&1 &
first=$!
# Held still once it holds the folder's lock, so the second copy surely starts while the first runs.
lock="$data/thornvale.lock"
for ((tries = 0; tries < 2000; tries++)); do
  if [ -e "$lock" ] && grep -q ":$(stat -c %i "$lock") " /proc/locks; then
    kill -STOP "$first"
    break
  fi
  kill -0 "$first" 2>/dev/null || fail "the first copy ended before it could be caught: $(cat "$work/first.log")"
  sleep 0.005
done
[ "$tries" -lt 2000 ] || fail "the first copy never took the lock"
before=$(dump_folder "$data")

second=$("$thornvale" "${run_args[@]}" --data-dir "$data" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with $status: $second"
[ "$second" = "thornvale: another copy of the game is using $data" ] || fail "the second copy said: $second"
[ "$(dump_folder "$data")" = "$before" ] || fail "the second copy changed the folder"

kill -CONT "$first"
wait "$first"
status=$?
first=
[ "$status" -eq 0 ] || fail "the first copy ended with $status: $(cat "$work/first.log")"
diff <(slot_dumps "$work/alone") <(slot_dumps "$data") >&2 || fail "the first copy's slots differ from a run alone"
echo "the second copy stopped at the lock; the first's slots are those of a run alone"
