#!/usr/bin/env bash
# A slot whose writer was killed inside a transaction in rollback-journal mode: "<slot>-journal" is left
# beside it, and the file holds pages the transaction never committed. The next start rolls the journal
# back (the folder can be written): the slot is offered to continue as of its last commit, the
# uncommitted change gone, the journal gone, nothing set aside as damaged.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
make_slot "$data" 1 "$running_game"
slot=$data/SaveSlot1.bytes
before=$(sha256sum <"$slot")

# The writer: a rollback journal, a page cache too small for the transaction (so its pages reach the
# file before any commit), then killed by its own shell escape while the transaction is open.
(sqlite3 "$slot" >/dev/null <<'SQL'
PRAGMA journal_mode=DELETE;
PRAGMA cache_size=10;
BEGIN;
UPDATE Kingdom SET Name = 'Uncommitted', NCitizens = 99;
CREATE TABLE Filler(x);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
  INSERT INTO Filler SELECT randomblob(2000) FROM n;
.system kill -KILL $PPID
COMMIT;
SQL
  true
) 2>/dev/null
[ -s "$slot-journal" ] || fail "the killed writer left no journal"
[ "$(sha256sum <"$slot")" != "$before" ] || fail "the killed writer changed nothing in the file"

output=$("$thornvale" --headless --seconds 2.9 --share-dir "$share" --data-dir "$data" --trace 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$output"; fail "the start ended with $status"; }
grep -qF "title: save slots checked; a game can be continued" <<<"$output" ||
  { echo "$output"; fail "the slot was not offered to continue"; }
! grep -qF "cannot be used" <<<"$output" || { echo "$output"; fail "the slot was taken for damaged"; }
[ ! -e "$slot-journal" ] || fail "the journal is still there"
[ -z "$(find "$data" -name '*.damaged*')" ] || fail "a file was set aside"
[ "$(sqlite3 "$slot" "PRAGMA integrity_check")" = ok ] || fail "the slot is damaged"
row=$(sqlite3 "$slot" "SELECT Name, NCitizens FROM Kingdom")
[ "$row" = "Aldmoor|3" ] || fail "the kingdom reads $row, not as of its last commit"
[ -z "$(sqlite3 "$slot" "SELECT name FROM sqlite_master WHERE name = 'Filler'")" ] || fail "the uncommitted table is there"
echo "hot journal: rolled back at the start; the kingdom is offered as of its last commit"
