#!/usr/bin/env bash
# The real executable, headless and seeded, as a new player would: a PACIFIC kingdom continued, the welcome
# panel closed at 30 s, the options opened at 31 s, the day and night switched off and on again (it reads
# on but waits for that) at 32 and 33 s, the weather switched on at 34 s, the options closed at 35 s. The
# log then holds three weathers of the day (at the start, at the switch, and at dusk about 300 s), the
# tavern's lamps lit between 230 and 285 s and out again between 385 and 440 s; the options are closed and
# the resource bar shown at 40 s.
source "$(dirname "$0")/prologue.sh"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1, Food = 300;
  UPDATE PlayerOptions SET Difficulty = 'PACIFIC';"
cd "$work"
{ continue_slot0; cat <<'SCRIPT'; } >script.txt
at 31 click **/OptionsButton
at 32 click **/DayNight
at 33 click **/DayNight
at 34 click **/EnviromentWeather
at 35 click **/OptionsCloseButton
at 40 dump-ui options-closed.txt
at 470 quit
SCRIPT
play_headless run.log 480 script.txt

# The seconds of each matching line's "at T s".
times() { grep -F "$1" run.log | sed -E 's/.* at ([0-9.]+) s.*/\1/'; }
within() { awk -v t="$1" -v a="$2" -v b="$3" 'BEGIN { exit !(t + 0 >= a + 0 && t + 0 <= b + 0) }'; }

weathers=$(times "weather of the day: ")
[ "$(wc -l <<<"$weathers")" -eq 3 ] || { grep -F "weather of the day" run.log; fail "not three weathers of the day"; }
dusk=$(tail -1 <<<"$weathers")
within "$dusk" 290 310 || fail "the third weather came at $dusk s, not at dusk (300 s +-10)"

lit=$(times "tavern: the lamps are lit at" | head -1)
[ -n "$lit" ] && within "$lit" 230 285 || { grep -F "tavern:" run.log; fail "the lamps were lit at '$lit' s"; }
out=$(times "tavern: the lamps are out at" | head -1)
[ -n "$out" ] && within "$out" 385 440 || { grep -F "tavern:" run.log; fail "the lamps went out at '$out' s"; }

grep -qE '^ *OptionsBackground \[inactive\]' options-closed.txt || fail "the options are still shown at 40 s"
! grep -qE '^ *ResourcesSection \[inactive\]' options-closed.txt && grep -qE '^ *ResourcesSection' options-closed.txt ||
  fail "the resource bar is not shown at 40 s"
exit 0
