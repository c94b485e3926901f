#!/usr/bin/env bash
# The real executable, headless, played as a player would: a new game in slot index 1 with a house placed
# (the loading chain's script), then the game continued, objective 1 shown and claimed. The house completes
# objective 1; its rewards (1, 1 and 2: 50 + 50 + 100 food) are paid once and saved with the claim.
set -uo pipefail
thornvale=$1
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
[ -f "$scripts/new-game-house.txt" ] || {
  echo "skipped: the new game with a house (scripts/new-game-house.txt) is not there yet"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "$1" >&2
  exit 1
}
slot=data/SaveSlot2.bytes
column() { sqlite3 "$slot" "SELECT $1 FROM $2 WHERE Id = 1"; }

"$thornvale" --headless --data-dir data --script "$scripts/new-game-house.txt" >first.log 2>&1 ||
  { cat first.log; fail "the new game with a house failed"; }
[ "$(column Status Objectives)" = 1 ] || fail "objective 1 is not done after the house"
[ "$(column ClaimedReward Objectives)" = 0 ] || fail "objective 1 is claimed before anyone claimed it"

# Room for the rewards, and nothing in the granary, so what the claim pays is all the food there is; the
# tutorial is not part of this run, so the slot counts as a game to continue.
sqlite3 "$slot" "UPDATE Kingdom SET Storage = 100000, Food = 0, NewGame = 0 WHERE Id = 1" ||
  fail "the slot could not be prepared"

"$thornvale" --headless --data-dir data --script "$scripts/claim-objective-1.txt" >second.log 2>&1 ||
  { cat second.log; fail "continuing and claiming failed"; }
[ "$(column ClaimedReward Objectives)" = 1 ] || fail "objective 1 is not claimed"
food=$(column Food Kingdom)
[ "$food" = 200 ] || fail "the kingdom holds $food food, not the 200 the rewards pay once"
exit 0
