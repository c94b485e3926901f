#!/usr/bin/env bash
# The real executable, headless, fed a storm of random input on a running kingdom continued from the title
# menu: taps, drags, two-finger drags, wheel notches and back keys, a few thousand over 20 minutes of game
# time, and taps on every button the UI dump shows once the map is open, a few times each. The run ends
# with status 0, no error line, no sanitizer report, and the checker finds no breach in the slot.
# The storm is drawn from a seed, printed so a failure can be repeated: STORM_SEED sets it ("random" draws a
# new one), else a fixed one keeps the test's verdict the same from run to run; STORM_MINUTES sets its length.
set -uo pipefail
thornvale=$1
share=$2
check=$3
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=${STORM_SEED:-273337}
[ "$seed" = random ] && seed=$(( $(date +%s%N) % 1000000 ))
minutes=${STORM_MINUTES:-20}
echo "input storm: seed $seed (STORM_SEED=$seed repeats it), $minutes game minutes"
storm_fail() { fail "$* (STORM_SEED=$seed)"; }

mkdir -p "$work/seed"
make_slot "$work/seed" 1 "$running_game"
opening="at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton"

# The buttons shown once the map is open, each by the centre of its rectangle.
cp -r "$work/seed" "$work/look"
printf '%s\nat 34 dump-ui shown.txt\nat 35 quit\n' "$opening" >"$work/look.txt"
(cd "$work" && "$thornvale" --headless --seed "$seed" --share-dir "$share" --data-dir "$work/look" \
  --script "$work/look.txt" >"$work/look.log" 2>&1) || { cat "$work/look.log"; storm_fail "the look at the map failed"; }
buttons=$(awk '
  { match($0, /^ */); depth = RLENGTH / 2; hidden[depth] = (depth > 0 && hidden[depth - 1]) || /\[inactive\]/ }
  / button / && !hidden[depth] && match($0, /rect=[-0-9]+,[-0-9]+,[0-9]+,[0-9]+/) {
    split(substr($0, RSTART + 5, RLENGTH - 5), r, ",")
    printf "%d %d\n", r[1] + r[3] / 2, r[2] + r[4] / 2
  }' "$work/shown.txt")
[ -n "$buttons" ] || storm_fail "the UI dump shows no button"

# The storm, in game seconds from 40 on.
RANDOM=$seed
span=$((minutes * 60))
{
  echo "$opening"
  events=$((span * 5 / 2))
  for ((e = 0; e < events; e++)); do
    t=$((40 * 1000 + e * span * 1000 / events + RANDOM % 300))
    at=$(printf '%d.%03d' $((t / 1000)) $((t % 1000)))
    x=$((RANDOM % 1280)) y=$((RANDOM % 720)) x2=$((RANDOM % 1280)) y2=$((RANDOM % 720))
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3) echo "at $at tap $x $y" ;;
      4 | 5) echo "at $at drag $x $y $x2 $y2 0.$((RANDOM % 9 + 1))" ;;
      6) echo "at $at rdrag $x $y $x2 $y2 0.$((RANDOM % 9 + 1))" ;;
      7 | 8) echo "at $at wheel $x $y $((RANDOM % 7 - 3))" ;;
      9) echo "at $at key Escape" ;;
    esac
  done
  while read -r bx by; do
    for ((k = 0; k < 3; k++)); do
      t=$((40 * 1000 + (RANDOM * 32768 + RANDOM) % (span * 1000)))
      printf 'at %d.%03d tap %d %d\n' $((t / 1000)) $((t % 1000)) "$bx" "$by"
    done
  done <<<"$buttons"
  echo "at $((40 + span + 5)) quit"
} | sort -t' ' -k2,2g >"$work/storm.txt"

cp -r "$work/seed" "$work/data"
(cd "$work" && "$thornvale" --headless --seed "$seed" --share-dir "$share" --data-dir "$work/data" \
  --script "$work/storm.txt" >"$work/storm.log" 2>&1)
status=$?
[ "$status" -eq 0 ] || { tail -30 "$work/storm.log"; storm_fail "the storm ended with status $status"; }
if grep -qE "\[error\]|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$work/storm.log"; then
  grep -E "\[error\]|ERROR: |runtime error:" "$work/storm.log" | head -20
  storm_fail "the storm logged errors"
fi
"$check" "$work/data/SaveSlot1.bytes" || storm_fail "the kingdom contradicts itself after the storm"
echo "input storm: $(grep -c '' "$work/storm.txt") lines over $minutes game minutes, $(wc -l <<<"$buttons") buttons tapped; status 0, no error, the slot sound"
