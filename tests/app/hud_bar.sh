#!/usr/bin/env bash
# The real executable, headless, as a returning player sees the HUD: a kingdom saved with 12,345 gold, 999
# food and a storage of 2,000,000 is continued; while its loading ends the welcome panel shows the ready
# line and its close button; a click on the button closes the panel and the bar reads "12.34K", "999" and
# "2.00M", with the HUD's sections shown. A script naming a missing node fails with its line number.
set -uo pipefail
thornvale=$1
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "$1" >&2
  exit 1
}
slot=data/SaveSlot2.bytes

# A new game in slot index 1, left at once.
{
  echo "at 4 click TitleCanvas/Slots/Slot1"
  echo "at 4.5 click TitleCanvas/NewGameButton"
  echo "at 5 click **/Map1"
  for t in 6 6.5 7 7.5 8 8.5 9 9.5; do echo "at $t click TitleCanvas/Panels/Story/Next"; done
  echo "at 16 quit"
} >new.script
"$thornvale" --headless --data-dir data --script new.script >new.log 2>&1 || { cat new.log; fail "the new game failed"; }
sqlite3 "$slot" "UPDATE Kingdom SET Gold = 12345, Food = 999, Storage = 2000000, NewGame = 0 WHERE Id = 1" ||
  fail "the slot could not be prepared"

{
  cat "$scripts/continue.txt"
  echo "at 30 dump-ui loaded.txt"
  echo "at 30.5 click **/WelcomePannelCloseButton"
  echo "at 31.5 dump-ui closed.txt"
  echo "at 32 quit"
} >continue.script
output=$("$thornvale" --headless --data-dir data --script continue.script --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "continuing the game failed (status $status)"; }
grep -qF "loading the saved game: complete" <<<"$output" || { echo "$output"; fail "the saved game's loading did not complete"; }

# While the loading ends: the ready line and the close button.
grep -qE '^ *WelcomePanelLoadingTextCategory text="[^"]+"' loaded.txt || fail "the welcome panel shows no loading line"
grep -qF 'WelcomePanelLoadingTextCategory text="The kingdom is ready!"' loaded.txt || fail "the loading line is not the ready line"
grep -E '^ *WelcomePannelCloseButton ' loaded.txt | grep -v '\[inactive\]' | grep -q 'button' || fail "the close button is not shown"
# Every statistic has its caption in the player's language (both key lists), and the panel its title.
grep -qF 'Title text="Welcome, Your Majesty"' loaded.txt || fail "the welcome panel has no title"
[ "$(grep -cE '^ *[A-Za-z]+Caption text="[^"]+"' <(sed -n '/^ *Statistics/,/^ *WelcomePanelLoadingTextCategory/p' loaded.txt))" -eq 12 ] ||
  fail "the welcome panel's statistics are not all captioned"
grep -qF 'CitizenCountCaption text="Citizens"' loaded.txt || fail "the citizens' count has no caption"
grep -qF 'GearAmountCaption text="Gear"' loaded.txt || fail "the gear count has no caption"

# Closed: no welcome panel, the sections shown, the bar in its short form.
! grep -q "WelcomePannel" closed.txt || fail "the welcome panel is still there"
for section in ResourcesSection MainButtonSection; do
  grep -qE "^ *$section( |$)" closed.txt || fail "$section is missing"
  ! grep -qE "^ *$section \[inactive\]" closed.txt || fail "$section is hidden"
done
grep -qF 'Gold text="12.34K"' closed.txt || fail "the gold label does not read 12.34K"
grep -qF 'Food text="999"' closed.txt || fail "the food label does not read 999"
grep -qF 'Storage text="2.00M"' closed.txt || fail "the storage label does not read 2.00M"
# Each resource has its picture and its name; the wave box waits for a wave.
for resource in Housing Food Wood Stone Iron Gold Storage Faith; do
  grep -qE "^ *${resource}Icon .*sprite=\"Icons/$resource\"" closed.txt || fail "$resource has no icon"
  grep -qE "^ *${resource}Caption text=\"[^\"]+\"" closed.txt || fail "$resource has no name"
done
grep -qF 'FoodCaption text="Food"' closed.txt || fail "the food's name is not Food"
grep -qE '^ *WaveInfo \[inactive\]' closed.txt || fail "the wave box is shown before any wave"

# A script naming a missing node fails with its line number.
printf 'at 4 click TitleCanvas/Slots/Slot1\nat 5 click **/NoSuchNode\nat 6 quit\n' >missing.script
missing=$("$thornvale" --headless --data-dir data --script missing.script 2>&1)
[ $? -ne 0 ] || fail "a script naming a missing node ran to its end"
grep -qF "missing.script line 2" <<<"$missing" || { echo "$missing"; fail "the failure does not name line 2"; }
exit 0
