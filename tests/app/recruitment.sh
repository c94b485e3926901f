#!/usr/bin/env bash
# The real executable, headless, as a new player recruits: slot 0 holds the King and a farmer, 500 gold, a
# storage of 100,000 and ten free beds, the castle alone. Continued, the welcome panel closed, the
# recruitment panel opened by its button, rank 1 chosen and bought. The panel showed the candidate's name,
# price, portrait and farming bar; the slot then holds row 3 of that name and kind, alive, with its record,
# and the kingdom paid its price with one citizen more and one bed less. A run killed (SIGKILL) the moment
# row 3 can be read finds the kingdom row already paid: both land together.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

slot_sql="UPDATE Kingdom SET NewGame = 0, Map = 1, Gold = 500, Storage = 100000, Housing = 10, NCitizens = 2"
{ continue_slot0 35; cat <<'SCRIPT'; } >"$work/recruit.txt"
at 37 click **/RecruitmentButton
at 38 click **/RecruitRank1
at 39 dump-ui ui.txt
at 40 click **/BuyRecruit1
at 46 quit
SCRIPT

# The price of row 3 as the panel asked it: two thirds (rounded up) of its level and eight skills.
check_paid() {
  local slot=$1 what=$2 x
  x=$(sqlite3 "$slot" "SELECT Level + Leadership + Combat + Farming + Gathering + Mining + Fishing + Trade + Craft
                       FROM Playercitizens WHERE Id = 3")
  [ -n "$x" ] || fail "$what: no row 3"
  local kingdom
  kingdom=$(sqlite3 "$slot" "SELECT Gold || ' ' || NCitizens || ' ' || Housing FROM Kingdom")
  [ "$kingdom" = "$((500 - (x - x / 3))) 3 9" ] || fail "$what: the kingdom reads $kingdom for a citizen of price $x"
  [ "$(sqlite3 "$slot" "SELECT Dead FROM Playercitizens WHERE Id = 3")" = 0 ] || fail "$what: row 3 is dead"
  [ "$(sqlite3 "$slot" "SELECT COUNT(*) FROM PlayerCitizenRecord WHERE Id = 3")" = 1 ] || fail "$what: row 3 has no record"
}

# A whole run.
mkdir -p "$work/full"
make_slot "$work/full" 1 "$slot_sql"
(cd "$work/full" && "$thornvale" --headless --seed 4 --share-dir "$share" --data-dir . --script ../recruit.txt \
  >run.log 2>&1) || { cat "$work/full/run.log"; fail "the run ended with an error"; }
ui=$work/full/ui.txt
[ -f "$ui" ] || fail "no UI dump"
line() { grep -m1 -E "(^|/| )$1( |\$)" "$ui"; }
name=$(line nct_Kind1 | grep -oE "text=\"[^\"]+\"" | head -1 | sed 's/text="\(.*\)"/\1/')
[ -n "$name" ] || { grep nct_ "$ui"; fail "nct_Kind1 shows no name"; }
price=$(line nct_Cost_Rank1 | grep -oE "text=\"[0-9]+\"" | grep -oE "[0-9]+")
[ -n "$price" ] || { line nct_Cost_Rank1; fail "nct_Cost_Rank1 shows no whole number"; }
portrait=$(line nct_Portrait1 | grep -oE "UI/CharacterImages/[A-Za-z]+")
case "$portrait" in
  UI/CharacterImages/Farmer | UI/CharacterImages/FemaleFarmer) ;;
  *) line nct_Portrait1; fail "nct_Portrait1 shows '$portrait'" ;;
esac
slot=$work/full/SaveSlot1.bytes
[ "$(sqlite3 "$slot" "SELECT Name FROM Playercitizens WHERE Id = 3")" = "$name" ] || fail "row 3 is not $name"
[ "$(sqlite3 "$slot" "SELECT Kind FROM Playercitizens WHERE Id = 3")" = "${portrait#UI/CharacterImages/}" ] ||
  fail "row 3 is not of the kind shown"
farming=$(sqlite3 "$slot" "SELECT Farming FROM Playercitizens WHERE Id = 3")
fill=$(line nct_Farming | grep -oE "fill=[0-9.]+" | grep -oE "[0-9.]+")
awk -v f="$fill" -v s="$farming" 'BEGIN { exit !(f != "" && (f - s / 100) ^ 2 < 1e-6) }' ||
  { line nct_Farming; fail "nct_Farming is filled to '$fill', not $farming / 100"; }
check_paid "$slot" "the whole run"
x=$(sqlite3 "$slot" "SELECT Level + Leadership + Combat + Farming + Gathering + Mining + Fishing + Trade + Craft
                     FROM Playercitizens WHERE Id = 3")
[ "$price" = "$((x - x / 3))" ] || fail "the panel asked $price for a citizen of full price $x"

# Killed the moment row 3 can be read.
mkdir -p "$work/killed"
make_slot "$work/killed" 1 "$slot_sql"
cd "$work/killed"
"$thornvale" --headless --seed 4 --share-dir "$share" --data-dir . --script ../recruit.txt >run.log 2>&1 &
pid=$!
slot=$work/killed/SaveSlot1.bytes
seen=""
for ((i = 0; i < 1200; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  if [ -n "$(sqlite3 "$slot" "SELECT Id FROM Playercitizens WHERE Id = 3" 2>/dev/null)" ]; then
    seen=yes
    break
  fi
  sleep 0.02
done
kill -KILL "$pid" 2>/dev/null || seen=""
wait "$pid" 2>/dev/null
[ -n "$seen" ] || { cat run.log; fail "the game ended before row 3 could be read while it ran"; }
pid=""
check_paid "$slot" "the killed run"
echo "recruited $name ($portrait) for $price gold; a kill left the row and the paid kingdom together"
