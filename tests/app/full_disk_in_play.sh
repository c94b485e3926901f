#!/usr/bin/env bash
# A continued kingdom played on a data folder that fills up while it plays: a small file system of the
# test's own in a mount namespace (skipped, status 77, where none can be made). The folder is full once the
# map has loaded, before the first minute save; it empties two minute saves later, and fills again for two
# more. The game keeps playing; a minute save that finds no room fails whole and is tried a minute later
# (one that still finds room in the slot's write-ahead log lands whole); the player is told at the first
# failure of each spell of failures and not again until a save has landed; the next minute save after
# space is freed lands; the run ends with status 1 and its one line; the checker finds no breach.
set -uo pipefail
thornvale=$1
share=$2
check=$3
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$0"' "$work" 2>/dev/null; then
  echo "SKIP: no mount namespace with a file system of its own here"
  exit 77
fi
mkdir -p "$work/seed" "$work/data"
make_slot "$work/seed" 1 "$running_game; UPDATE Kingdom SET Food = 300"
cat >"$work/play.txt" <<'PLAY'
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 600 quit
PLAY

cat >"$work/inner.sh" <<'INNER'
set -u
data=$1 seed=$2 thornvale=$3 share=$4 work=$5 check=$6
mount -t tmpfs -o size=8m tmpfs "$data" && cp -r "$seed"/. "$data"/ || exit 90
log=$work/play.log
(cd "$work" && exec "$thornvale" --headless --seed 5 --share-dir "$share" --data-dir "$data" \
  --script "$work/play.txt" --trace >"$log" 2>&1) &
pid=$!
saves() {
  local n
  n=$(grep -c "slot write: saving the citizens" "$log" 2>/dev/null)
  echo "${n:-0}"
}
wait_saves() {
  while [ "$(saves)" -lt "$1" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
}
fill() { dd if=/dev/zero of="$data/filler" bs=64k 2>/dev/null; echo "fill $(saves)" >>"$work/steps"; }
free() { rm -f "$data/filler"; echo "free $(saves)" >>"$work/steps"; }
while ! grep -qF "loading the saved game: complete" "$log" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
fill
refusals() {
  local n
  n=$(grep -c "could not save .*SaveSlot1.bytes" "$log" 2>/dev/null)
  echo "${n:-0}"
}
wait_refusals() {
  while [ "$(refusals)" -lt "$1" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
}
wait_refusals 3; free
wait_saves $(($(saves) + 2)); fill
wait_refusals $(($(refusals) + 3)); free
wait_saves $(($(saves) + 2))
wait "$pid"
echo "status=$?" >>"$work/steps"
# The folder goes with the namespace: the checker reads the slot here.
"$check" "$data/SaveSlot1.bytes" >"$work/check.txt" 2>&1
echo "check=$?" >>"$work/steps"
INNER
unshare -m bash "$work/inner.sh" "$work/data" "$work/seed" "$thornvale" "$share" "$work" "$check"
steps=$(cat "$work/steps" 2>/dev/null)
grep -q "^check=0$" <<<"$steps" || cat "$work/check.txt"
log=$(cat "$work/play.log")
grep -q "^status=1$" <<<"$steps" || { tail -20 <<<"$log"; fail "the run did not end with status 1: $steps"; }
lines=$(grep -c "^thornvale: this run could not save in $work/data (" <<<"$log")
[ "$lines" -eq 1 ] || { tail -5 <<<"$log"; fail "expected one closing line, found $lines"; }

# The minute saves in order: landed or failed, and whether the player was told at it.
outcomes=$(awk '
  function flush() { if (n) printf "%s%s ", (failed ? "failed" : "landed"), (told ? "+told" : "") }
  /slot write: saving the citizens/ { flush(); n++; failed = 0; told = 0 }
  /^\[engine\] \[debug\] saving the citizens: / { failed = 1 }
  /saves: the disk is full; the player is told/ { told = 1 }
  END { flush() }' <<<"$log")
echo "minute saves: $outcomes ($(tr '\n' ';' <<<"$steps"))"
read -ra each <<<"$outcomes"
read -r _ fill1 _ free1 _ fill2 _ free2 <<<"$(grep -E "^(fill|free) " <<<"$steps" | tr '\n' ' ')"
[ -n "$free2" ] && [ "${#each[@]}" -ge $((free2 + 2)) ] || fail "the run ended before the disk was freed twice: $steps"
# save N is each[N - 1]; the save right after a fill or a free may have begun before it.
# A save on the full disk still lands whole while the slot's write-ahead log has room of its own; once it
# needs more, it fails whole. The minute save after the next once space is freed lands.
for spell in "$fill1 $free1" "$fill2 $free2"; do
  read -r from to <<<"$spell"
  [ "${each[to + 1]%+told}" = landed ] || fail "minute save $((to + 2)), after space was freed, did not land: $outcomes"
done
# Every write of the slot in order: the player is told only at a write the disk refused; once a spell of
# the full disk, at least.
rule=$(awk '
  /slot write: / { failed = 0 }
  /could not save .*SaveSlot1\.bytes/ { failed = 1 }
  /saves: the disk is full; the player is told/ {
    if (!failed) { print "told at a write that landed"; exit }
    told++
  }
  END { if (told < 2) print "told " told + 0 " times over two spells of a full disk" }' <<<"$log")
[ -z "$rule" ] || fail "the player's advice: $rule"
! grep -q "\[error\].*none of its rows" <<<"$log" || fail "a refused save was logged as a fault of the game"
grep -q "^check=0$" <<<"$steps" || fail "the kingdom contradicts itself after the full disk: $(cat "$work/check.txt")"
echo "full disk in play: each save on the full disk failed whole or landed whole, the next one after space was freed landed, the player was told once a spell"
