#!/usr/bin/env bash
# The real executable, headless: a saved game of 24 living and 2 dead citizens (rows 6 and 13 dead), ten
# of them with their lifetime records and the others without, continued from the title menu and played
# for 70 s from the map's start. Afterwards every citizen has its record (those without one got it made
# once), and every citizen's row and record were written twice, at the minute and when the run ended as
# a player's quit: each time the King first, the living in roster order, then the dead; no error logged.
source "$(dirname "$0")/prologue.sh"

kinds=(Farmer Miner Soldier Woodcutter FemaleFarmer Merchant Blacksmith Ranger)
rows=""
for id in $(seq 2 26); do
  kind=${kinds[$((id % ${#kinds[@]}))]}
  dead=0
  if [ "$id" = 6 ] || [ "$id" = 13 ]; then dead=1; fi
  rows+="INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Dead)
         VALUES ($id, 'Citizen$id', $id, 'Human', '$kind', 30, 30, 100, 100, $id, $dead);"
done
# Every write of a citizen's row or record, in order.
log_writes="
  CREATE TABLE WriteLog (Seq INTEGER PRIMARY KEY AUTOINCREMENT, What TEXT);
  CREATE TRIGGER RowWritten AFTER UPDATE ON Playercitizens BEGIN
    INSERT INTO WriteLog (What) VALUES ('row ' || NEW.Id); END;
  CREATE TRIGGER RecordWritten AFTER UPDATE ON PlayerCitizenRecord BEGIN
    INSERT INTO WriteLog (What) VALUES ('record ' || NEW.Id); END;
  CREATE TRIGGER RecordMade AFTER INSERT ON PlayerCitizenRecord BEGIN
    INSERT INTO WriteLog (What) VALUES ('new record ' || NEW.Id); END;"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 24, NewGame = 0, Map = 1;
  DELETE FROM Playercitizens WHERE Id = 2; DELETE FROM PlayerCitizenRecord;
  $rows
  INSERT INTO PlayerCitizenRecord (Id, FoodObtained) VALUES (1, 11), (2, 12), (3, 13), (4, 14), (5, 15), (6, 16),
    (7, 17), (8, 18), (9, 19), (10, 20);
  $log_writes"

printf 'at 4 click TitleCanvas/Slots/Slot0\nat 4.5 click TitleCanvas/ContinueButton\n' >"$work/continue.txt"
# The map starts about 5 s in; 70 s of it.
output=$("$thornvale" --headless --seconds 76 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/continue.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
# Until the units' tasks have their bodies, a tree that names one is refused with an error of its own;
# that one does not count against the roster.
errors=$(grep '\[error\]' <<<"$output" | grep -v 'has no body; the units go without the tree')
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
grep -qF "FinishLoadingCitizens" <<<"$output" || { echo "$output"; fail "the roster did not finish loading"; }

query() { sqlite3 "$slot" "$1"; }
[ "$(query "SELECT COUNT(*) FROM PlayerCitizenRecord")" = 26 ] || fail "not every citizen has a record"
[ "$(query "SELECT COUNT(DISTINCT Id) FROM PlayerCitizenRecord")" = 26 ] || fail "a citizen has two records"
[ "$(query "SELECT group_concat(FoodObtained) FROM (SELECT FoodObtained FROM PlayerCitizenRecord WHERE Id <= 10 ORDER BY Id)")" = \
  "11,12,13,14,15,16,17,18,19,20" ] || fail "a kept record lost its numbers"
# Made at the load's end, in roster order: the living without one, then the dead without one.
made=$(query "SELECT group_concat(What, ',') FROM (SELECT What FROM WriteLog WHERE What LIKE 'new%' ORDER BY Seq)")
expected_made=$(for id in $(seq 11 26 | grep -vx 13) 13; do printf 'new record %s,' "$id"; done)
[ "$made" = "${expected_made%,}" ] || fail "the missing records were not made once each in roster order: $made"

# The minute's save: the living in roster order (the King first), then the dead; row then record for each.
# The quit's writes only the citizens changed since, in the same order.
order=$(seq 1 26 | grep -vx -e 6 -e 13; echo 6; echo 13)
save=$(for id in $order; do printf 'row %s,record %s,' "$id" "$id"; done)
save=${save%,}
writes=$(query "SELECT group_concat(What, ',') FROM (SELECT What FROM WriteLog WHERE What NOT LIKE 'new%' ORDER BY Seq)")
[ "${writes#"$save"}" != "$writes" ] || fail "the minute's save was not every citizen in roster order: $writes"
quit=${writes#"$save"}
quit=${quit#,}
changed=$(tr ',' '\n' <<<"$quit" | awk '$1 == "row" { print $2 }')
expected_quit=$(for id in $order; do grep -qx "$id" <<<"$changed" && printf 'row %s,record %s,' "$id" "$id"; done)
[ "$quit" = "${expected_quit%,}" ] || fail "the quit's save was not the changed citizens in roster order: $quit"
exit 0
