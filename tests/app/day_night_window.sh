#!/usr/bin/env bash
# The day and night played in a window on a private Xvfb display, as a player would watch it: a PACIFIC
# kingdom continued, the welcome panel closed, the day and night switched off and on again and the weather
# switched on in the options, then the map panned west to the tavern by a drag. Screenshots of the
# afternoon (36 s), the dusk (297 s), the night with the tavern's lamps lit and its party (335 s) and the
# next noon (1,415 s), the time between them fast-forwarded, with a seed whose second weather (the one
# drawn at the switch) is stormy: the rain, and the clouds seen from the overview. Each shot must be a real
# picture, the dusk and the night darker than the afternoon, the noon bright again, and the lamps out by
# the next noon. KEEP=1 keeps the folder with the screenshots to look at. Skipped (77) only where Xvfb or
# python3 is not installed.
source "$(dirname "$0")/prologue.sh"
source "$here/screenshots.sh"
# The game runs in the work folder: the executable and the shipped files by their full paths.
thornvale=$(cd "$(dirname "$thornvale")" && pwd)/$(basename "$thornvale")
share=$(cd "$share" && pwd)
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null || ! command -v python3 >/dev/null; then
  echo "skipped: xvfb-run and python3 are needed (scripts/setup installs them)"
  exit 77
fi
cd "$work"

# The opening day_night.sh plays too (continue the slot, close the welcome panel, the cycle off and on
# again, the weather on, the options closed), then the camera dragged 60 m west and 20 m south (the ground
# follows the finger) so the tavern and the ring in front of it stand in the middle of the view, above the
# buttons.
opening() {
  continue_slot0
  cat "$here/scripts/day-night-options.txt"
  echo "at 35.2 drag-world -30 -32 30 -12 0.5"
}

# play_window DIR SEED SCRIPT: a fresh slot in DIR played in a window with the seed; the trace in DIR/run.log.
play_window() {
  mkdir -p "$1/data"
  make_slot "$1/data" 1 "
    UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1, Food = 300;
    UPDATE PlayerOptions SET Difficulty = 'PACIFIC';"
  (cd "$1" && xvfb-run -a -n $((300 + ($$ + $2) % 4000)) -s "-screen 0 1280x720x24 -nolisten tcp" \
    "$thornvale" --seed "$2" --share-dir "$share" --data-dir data --script "$3" --trace >run.log 2>&1)
  local status=$?
  [ "$status" -eq 0 ] || { tail -50 "$1/run.log"; fail "seed $2: exit status $status"; }
  local errors
  errors=$(grep '\[error\]' "$1/run.log")
  [ -z "$errors" ] || { echo "$errors" >&2; fail "seed $2: the run logged errors"; }
}

# shot DIR NAME: the screenshot was written and is a real picture; prints its mean brightness.
shot() {
  grep -qF "screenshot $2 (1280 x 720)" "$1/run.log" || fail "no screenshot $2 was written"
  local figures
  figures=$(png_figures "$1/$2")
  echo "$2: ${figures% *} colours, brightness ${figures#* }" >&2
  [ "${figures% *}" -ge 20 ] || fail "the screenshot $2 is (nearly) blank"
  echo "${figures#* }"
}
brighter() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 > b + 0) }'; }

# The day, the dusk, the night and the next noon at the tavern. A kingdom event comes about every seven
# minutes (at about 430, 850 and 1,270 s) and holds the day while it is open: each is answered and closed
# as a player would. Seed 7 draws a storm at the switch, so the afternoon shows the rain; the overview
# from high above at the end shows the clouds over the valley.
{
  opening
  cat <<'SCRIPT'
at 36 screenshot afternoon.png
at 36.5 fast-forward 260
at 297 screenshot dusk.png
at 297.5 fast-forward 37
at 335 screenshot night.png
at 335.5 fast-forward 97
at 433 click **/Answer2Pannel
at 434 click **/CloseEvent
at 434.5 fast-forward 420
at 855 click **/Answer2Pannel
at 856 click **/CloseEvent
at 856.5 fast-forward 420
at 1277 click **/Answer2Pannel
at 1278 click **/CloseEvent
at 1278.5 fast-forward 136
at 1415 screenshot noon.png
at 1416 click **/SkyViewButton
at 1430 screenshot clouds.png
at 1430.5 quit
SCRIPT
} >shots.script
play_window . 7 shots.script
second=$(grep -F "weather of the day: " run.log | sed -n 2p)
grep -qE "weather of the day: (Rainy|Storm) " <<<"$second" ||
  fail "seed 7 no longer draws rain at the switch ($second): choose a seed that does"
afternoon=$(shot . afternoon.png) && dusk=$(shot . dusk.png) && night=$(shot . night.png) &&
  noon=$(shot . noon.png) && shot . clouds.png >/dev/null || exit 1
# The night is the twilight about dusk (the moon lights it through the same gradient): as dark as the
# dusk, darker than the afternoon; the next noon bright again.
brighter "$afternoon" "$dusk" || fail "the dusk ($dusk) is not darker than the afternoon ($afternoon)"
brighter "$afternoon" "$night" || fail "the night ($night) is not darker than the afternoon ($afternoon)"
brighter "$noon" "$night" || fail "the next noon ($noon) is not brighter than the night ($night)"
# The lamps light in the twilight about dusk and again about dawn, and are out by the next noon.
lit=$(grep -cF "tavern: the lamps are lit at" run.log)
out=$(grep -cF "tavern: the lamps are out at" run.log)
[ "$lit" -ge 1 ] && [ "$lit" -eq "$out" ] || fail "the lamps were lit $lit times and put out $out times by the next noon"
exit 0
