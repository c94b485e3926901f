#!/usr/bin/env bash
# The real executable, headless, played by a script as a new Spanish-speaking player would: the title
# menu, slot 0, a new game on map 1, the story to its end, the loading panel with a tip, the map.
set -uo pipefail
thornvale=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

{
  echo "# From the title menu into the first map."
  echo "at 4 dump-ui title.txt"
  echo "at 4 screenshot title.png"
  echo "at 4 click TitleCanvas/Slots/Slot0"
  echo "at 4.5 click TitleCanvas/NewGameButton"
  echo "at 5 click **/Map1"
  for t in 6 6.5 7 7.5 8 8.5 9 9.5; do echo "at $t click TitleCanvas/Panels/Story/Next"; done
  echo "at 10 dump-ui loading.txt"
  # On the map, ground points are seen through the game camera.
  echo "at 22 tap-world 0 0"
  echo "at 23 drag-world 0 0 10 10 0.5"
  echo "at 25 screenshot map.png"
  echo "at 25 quit"
} >title.script

output=$(LANG=es_ES.UTF-8 LC_ALL= LC_MESSAGES= "$thornvale" --headless --data-dir data --script title.script --trace 2>&1)
status=$?
echo "$output"
fail() {
  echo "$1" >&2
  exit 1
}
expect() { grep -qF -- "$1" <<<"$output" || fail "missing from the run's output: $1"; }
[ "$status" -eq 0 ] || fail "exit status $status"
expect "title: save slots checked; no game to continue"
expect "screenshot title.png skipped: a screenshot needs a window"
expect "scene: TitleScene -> MainScene1 (build index 1)"
expect "hub: filled in scene MainScene1 (build index 1)"
expect "script line 16: tap-world"
expect "script line 17: drag-world"
if grep -q "title.script line" <<<"$output"; then fail "a script line failed"; fi

# The title menu spoke Spanish; the story ended on the loading panel with a tip.
grep -qF 'Title rich="BIENVENIDO, MAJESTAD"' title.txt || fail "the title menu is not in Spanish"
grep -qE '^    Story \[inactive\]' loading.txt || fail "the story panel is still shown"
grep -qE '^    Loading fill=1 rect=0,0,1280,720$' loading.txt || fail "the loading panel is not shown"
grep -qE '^      Tip rich="[^"]+"' loading.txt || fail "the loading panel shows no tip"

# Slot 0 holds the new kingdom on map 1, and it is the slot being played.
[ "$(sqlite3 data/SaveSlot1.bytes 'SELECT Map FROM Kingdom WHERE Id = 1')" = 1 ] || fail "slot 0's kingdom is not on map 1"
grep -qE '"CurrentSavedPlay": 0' data/prefs.json || fail "CurrentSavedPlay is not 0"
exit 0
