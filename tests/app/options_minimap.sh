#!/usr/bin/env bash
# The real executable, headless, English: a continued kingdom on NORMAL with day and night on, 5,000
# gold, no cannonballs and a farm at (22, -4). The player opens the farm's sheet, the building catalogue,
# the finder and the graveyard, each closed by Escape; opens the options, switches day and night off,
# chooses EASY and confirms it, reads the game guide's difficulty page, closes the guide and then the
# options by their buttons, opens both again and closes them by Escape (the guide first); buys a
# cannonball at the shop and closes it by Escape; puts the minimap away by its switch and brings it back
# (the welcome panel's close gave it back as the panel found it), zooms it in twice and filters its
# buildings off. The dumps show each step; after the quit the slot's options hold day and night off and
# EASY, and the kingdom its one cannonball.
source "$(dirname "$0")/prologue.sh"

make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1, Gold = 5000, Storage = 20000,
    CanonBalls = 0;
  UPDATE PlayerOptions SET DayNight = 1, Difficulty = 'NORMAL', Language = 'English';
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 20, 2),
           (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 20, 0);
  INSERT OR IGNORE INTO PlayerCitizenRecord (Id) VALUES (2), (3);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Level, Worker1)
    VALUES (2, 4, 22, -4, 1, 2);"

cd "$work" || exit 1
output=$("$thornvale" --headless --seconds 80 --seed 5 --share-dir "$share" --data-dir "$work/data" \
  --script "$here/scripts/options_minimap.txt" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

# shown NODE FILE: a node of that name is shown (neither it nor an ancestor marked [inactive] in the dump);
# line: its dump line; text: its label's text.
shown() { awk -v name="$1" '
  { match($0, /^ */); depth = RLENGTH
    while (hidden > 0 && under[hidden] >= depth) hidden--
    if ($1 == name && hidden == 0 && $0 !~ /\[inactive\]/) found = 1
    if ($0 ~ /\[inactive\]/) under[++hidden] = depth }
  END { exit !found }' "$2"; }
line() { grep -E "^ *$1 " "$2" | head -1; }
text() { line "$1" "$2" | sed -E 's/.* text="([^"]*)".*/\1/'; }

shown MainButtonSection hud.txt || fail "the HUD's buttons are not shown before the options"

# Each sheet and list closed by the back key, the HUD's buttons back after it.
for menu in BuildingInfo:sheet constructionSelectionBackground:catalogue LocationInfo:finder Graveyard:graveyard; do
  node=${menu%%:*} dump=${menu#*:}
  shown "$node" "$dump.txt" || fail "$node did not open"
  ! shown "$node" "$dump-closed.txt" || fail "Escape did not close $node"
  shown MainButtonSection "$dump-closed.txt" || fail "the HUD's buttons did not come back after $node's Escape"
done
shown OptionsBackground options1.txt || fail "the options did not open"
! shown MainButtonSection options1.txt || fail "the HUD's buttons stayed shown under the options"
line DayNight options1.txt | grep -q "toggle=on" || fail "day and night is not ticked: $(line DayNight options1.txt)"
line DifficultyNormal options1.txt >/dev/null || fail "no difficulty row"
shown Change_Dificulty_Confirm_Pannel confirm.txt || fail "choosing EASY asked nothing"

shown GameGuide guide.txt || fail "the game guide did not open"
[ "$(text InfoTitle guide.txt)" = "Difficulty" ] || fail "the guide's title: $(text InfoTitle guide.txt)"
body=$(sqlite3 "$share/databases/GameData.sqlite" "SELECT English FROM Language WHERE Id = 'GG_GAME_DIFFICULTY_INFO_1'")
want=${body//\$/\\r\\n}
[ "$(text InfoPanel guide.txt)" = "$want" ] || fail "the guide's body: $(text InfoPanel guide.txt)"
! shown GameGuide options2.txt || fail "the guide is still up after its close"
shown OptionsBackground options2.txt || fail "closing the guide closed the options too"
! shown OptionsBackground options3.txt || fail "the options are still up after their close"
shown MainButtonSection options3.txt || fail "the HUD's buttons did not come back after the options"
! shown GameGuide escape1.txt || fail "the first Escape did not close the guide"
shown OptionsBackground escape1.txt || fail "the first Escape closed the options with the guide"
! shown OptionsBackground escape2.txt || fail "the second Escape did not close the options"
shown MainButtonSection escape2.txt || fail "the HUD's buttons did not come back after the options' Escape"

shown ShopMenu shop.txt || fail "the shop did not open"
! shown ShopMenu shop-closed.txt || fail "Escape did not close the shop"
shown MainButtonSection shop-closed.txt || fail "the HUD's buttons did not come back after the shop"

shown MinimapRadar hud.txt || fail "the welcome panel's close did not give the minimap back"
! shown MinimapRadar minimap0.txt || fail "the minimap's switch did not put it away"
shown MinimapRadar minimap1.txt || fail "the minimap's switch did not bring it back"
line MinimapRadar minimap1.txt | grep -q "radar zoom=2 buildings=1" ||
  fail "the minimap after two steps in: $(line MinimapRadar minimap1.txt)"
line MinimapRadar minimap2.txt | grep -q "radar zoom=2 buildings=0" ||
  fail "the minimap with its buildings filtered off: $(line MinimapRadar minimap2.txt)"

query() { sqlite3 "$slot" "$1"; }
[ "$(query "SELECT DayNight || ' ' || Difficulty FROM PlayerOptions")" = "0 EASY" ] ||
  fail "the slot's options (DayNight Difficulty): $(query "SELECT DayNight || ' ' || Difficulty FROM PlayerOptions")"
[ "$(query "SELECT CanonBalls FROM Kingdom")" = 1 ] || fail "the shop's cannonball: $(query "SELECT CanonBalls FROM Kingdom")"
exit 0
