#!/usr/bin/env bash
# The game on a data folder that fills up during its start: a small file system of the test's own,
# mounted in a mount namespace of the test (skipped, status 77, where none can be made). The run still
# checks the slots, ends with a non-zero status and one clear line, and what it could not finish costs
# nothing: every slot passes its integrity check, and the legacy slot's storage is either still on the
# device (the upgrade did not land) or in the slot.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$0"' "$work" 2>/dev/null; then
  echo "SKIP: no mount namespace with a file system of its own here"
  exit 77
fi
make_fixture "$work/seed"
mkdir "$work/data"
# Room for the two slots of the fixture and a little more: the copies of the other two cannot be made.
# The check skips those two, so it ends after 0.9 s of game time.
output=$(unshare -m sh -c '
  mount -t tmpfs -o size=200k tmpfs "$0" && cp -r "$1"/. "$0"/ || exit 90
  "$2" --headless --seconds 1.3 --share-dir "$3" --data-dir "$0" --trace 2>&1
  echo "status=$?"
  for file in "$0"/SaveSlot*.bytes; do echo "integrity $(basename "$file") $(sqlite3 "$file" "PRAGMA integrity_check")"; done
  echo "storage $(sqlite3 "$0/SaveSlot2.bytes" "SELECT Storage FROM Kingdom" 2>/dev/null || echo none)"
  echo "device $(grep -o "\"Storage\": *[0-9]*" "$0/prefs.json" | grep -o "[0-9]*$")"
' "$work/data" "$work/seed" "$thornvale" "$share")
grep -q "^status=[1-9]" <<<"$output" || fail "the run on a full folder did not fail: $output"
lines=$(grep -c "^thornvale: this run could not save in $work/data (" <<<"$output")
[ "$lines" -eq 1 ] || fail "expected one closing line, found $lines: $output"
grep -qF "title: save slots checked" <<<"$output" || fail "the slot check did not finish: $output"
! grep "^integrity" <<<"$output" | grep -qv " ok$" || fail "a slot is damaged: $output"
storage=$(grep "^storage " <<<"$output" | cut -d' ' -f2)
device=$(grep "^device " <<<"$output" | cut -d' ' -f2)
[ "$storage" = 1234 ] || [ "$device" = 1234 ] || fail "the storage 1234 is lost (slot $storage, device $device)"
grep "^thornvale: this run could not save" <<<"$output"
echo "full folder: the run failed with one line; slots sound; the storage is in the $([ "$storage" = 1234 ] && echo slot || echo preferences)"
