#!/usr/bin/env bash
# The real executable in a window on a private Xvfb display: the title menu drawn in Spanish and written
# to a screenshot (many colours, not a blank frame), the frame-time summary at quit; and without any
# display, the clear error and exit status 1. Skipped (77) only where Xvfb is not installed.
set -uo pipefail
thornvale=$1
source "$(dirname "$0")/screenshots.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "$1" >&2
  exit 1
}

output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$thornvale" --data-dir nodisplay --frames 5 2>&1)
status=$?
echo "$output"
[ "$status" -eq 1 ] || fail "with no display: exit status $status"
grep -qE '^cannot open a window: .+; --headless runs without one$' <<<"$output" || fail "with no display: no clear error"

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/setup installs xvfb)"
  exit 77
fi
# As a new player would: the title menu, slot 0, a new game on map 1, the story to its end, then the map.
{
  echo "at 3 screenshot title.png"
  echo "at 3.5 click TitleCanvas/Slots/Slot0"
  echo "at 4 click TitleCanvas/NewGameButton"
  echo "at 4.5 click **/Map1"
  for t in 5.5 6 6.5 7 7.5 8 8.5 9; do echo "at $t click TitleCanvas/Panels/Story/Next"; done
  echo "at 20 screenshot map.png"
  echo "at 20.5 quit"
} >shot.script
output=$(LANG=es_ES.UTF-8 LC_ALL= LC_MESSAGES= xvfb-run -a -n $((300 + $$ % 4000)) -s "-screen 0 1280x720x24 -nolisten tcp" \
  "$thornvale" --data-dir data --script shot.script --trace 2>&1)
status=$?
echo "$output" | grep -v '^\[bus\]'
[ "$status" -eq 0 ] || fail "windowed run: exit status $status"
grep -qF "screenshot title.png (1280 x 720)" <<<"$output" || fail "no screenshot was written"
grep -qE 'frame time: mean [0-9.]+ ms, 95th percentile [0-9.]+ ms over [0-9]+ frames' <<<"$output" ||
  fail "no frame-time summary at quit"
[ -s title.png ] || fail "title.png is missing"
[ ! -e title.png.tmp ] || fail "the screenshot's temporary file was left behind"
grep -qF "scene: TitleScene -> MainScene1 (build index 1)" <<<"$output" || fail "the map was not reached"
grep -qF "screenshot map.png (1280 x 720)" <<<"$output" || fail "no screenshot of the map was written"
[ "$(sqlite3 data/SaveSlot1.bytes 'SELECT Map FROM Kingdom WHERE Id = 1')" = 1 ] || fail "slot 0's kingdom is not on map 1"
# The colours drawn in a screenshot.
count_colours() {
  local figures
  figures=$(png_figures "$1") && echo "${figures% *}"
}
command -v python3 >/dev/null || {
  echo "skipped: python3 is needed to count the screenshots' colours"
  exit 77
}
for shot in title.png map.png; do
  colours=$(count_colours "$shot")
  echo "$shot: $colours colours"
  [ "${colours:-0}" -ge 20 ] || fail "the screenshot $shot is (nearly) blank: $colours colours"
done
exit 0
