#!/usr/bin/env bash
# The real executable, headless, as a new player would: slot 0 continued with a farm at (22, -4) and two
# farmers, the welcome panel closed. At 100 s the farm's food waits under one floating "wheat" button over
# the farm's icon point; a right drag turns the camera and moves it sideways, a wheel notch down draws the
# camera back and brings it toward the screen's centre; a click flies it to the food counter (not
# interactable on the way), where the food is credited; after the quit the saved food is the label's.
source "$(dirname "$0")/prologue.sh"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1, Food = 100, Storage = 5000;
  UPDATE PlayerOptions SET Difficulty = 'NORMAL';
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 2),
           (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 2);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2)
    VALUES (2, 4, 22, -4, 2, 3);"
printf '{"int": {"AutoResGather": 0}, "float": {}, "string": {"AutoPerformance": "disabled"}}\n' >"$work/data/prefs.json"
cd "$work"
{ continue_slot0; cat <<'SCRIPT'; } >script.txt
at 100 dump-ui over-farm.txt
at 100.5 rdrag 300 300 330 300 0.3
at 101 dump-ui turned.txt
at 101.5 wheel 400 200 -1
at 102.5 dump-ui drawn-back.txt
at 103 click **/wheat
at 103.2 dump-ui flying.txt
at 104 dump-ui arrived.txt
at 105 quit
SCRIPT
output=$("$thornvale" --headless --seed 3 --share-dir "$share" --data-dir "$work/data" --script script.txt 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

# The centres of the shown "wheat" buttons of a dump, "x y" a line; $2 "interactable" keeps only those.
centres() {
  awk -v want="${2:-}" '$1 == "wheat" && $2 !~ /inactive/ {
      if (want == "interactable" && $0 ~ /not-interactable/) next
      if (match($0, /rect=[-0-9.]+,[-0-9.]+,[-0-9.]+,[-0-9.]+/)) {
        split(substr($0, RSTART + 5, RLENGTH - 5), r, ",")
        printf "%.1f %.1f\n", r[1] + r[3] / 2, r[2] + r[4] / 2
      }
    }' "$1"
}
over=$(centres over-farm.txt interactable)
[ "$(wc -l <<<"$over")" -eq 1 ] && [ -n "$over" ] || fail "at 100 s: not one shown interactable wheat button: '$over'"
read -r x0 y0 <<<"$over"
awk -v x="$x0" -v y="$y0" 'BEGIN { d = sqrt((x - 937) ^ 2 + (y - 196) ^ 2); exit !(d <= 80) }' ||
  fail "the button is at ($x0, $y0), not within 80 px of the farm's icon point (937, 196)"
read -r x1 y1 <<<"$(centres turned.txt interactable)"
awk -v a="$x0" -v b="$x1" 'BEGIN { exit !((a - b) ^ 2 > 100) }' || fail "the right drag did not move the button sideways ($x0 -> $x1)"
read -r x2 y2 <<<"$(centres drawn-back.txt interactable)"
awk -v x1="$x1" -v y1="$y1" -v x2="$x2" -v y2="$y2" \
  'BEGIN { exit !((x2 - 640) ^ 2 + (y2 - 360) ^ 2 < (x1 - 640) ^ 2 + (y1 - 360) ^ 2) }' ||
  fail "the wheel did not bring the button toward the centre (($x1, $y1) -> ($x2, $y2))"
[ -z "$(centres flying.txt interactable)" ] || fail "the button is still interactable in flight"
[ -n "$(centres flying.txt)" ] || fail "no button in flight"
[ -z "$(centres arrived.txt)" ] || fail "the button is still shown after its flight"

label() { awk '$1 == "Food" && match($0, /text="[0-9]+"/) { print substr($0, RSTART + 6, RLENGTH - 7); exit }' "$1"; }
before=$(label flying.txt)
after=$(label arrived.txt)
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -gt "$before" ] || fail "the Food label did not grow ($before -> $after)"
saved=$(sqlite3 "$work/data/SaveSlot1.bytes" "SELECT Food FROM Kingdom")
[ "$saved" = "$after" ] || fail "Kingdom.Food after the quit is $saved, the label read $after"
exit 0
