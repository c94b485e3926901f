# Shared by the save scripts: slot fixtures made from the shipped templates, and their checks.
# Sourced; expects $share (the shipped files' folder) to be set. Needs sqlite3.

# A slot being played: a named kingdom past its first days, with a third citizen.
running_game="
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, Food = 480, DefeatedEnemies = 12, NewGame = 0, Map = 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP) VALUES (3, 'Brom', 4, 'Human', 'Miner', 20, 20);
  INSERT INTO PlayerCitizenRecord (Id) VALUES (3);
  UPDATE EnemyWaves SET WaveNum = 7;"

# What an early version of the game left in a slot: the kingdom without storage, siege weapons, map,
# new-game flag, castle level and faith; no lifetime records, owned items, offers or commands. Its storage
# and siege weapons were kept in the device's preferences.
legacy_slot="
  ALTER TABLE Kingdom DROP COLUMN Storage; ALTER TABLE Kingdom DROP COLUMN Catapult;
  ALTER TABLE Kingdom DROP COLUMN Ballista; ALTER TABLE Kingdom DROP COLUMN Trebuchet;
  ALTER TABLE Kingdom DROP COLUMN Cannon; ALTER TABLE Kingdom DROP COLUMN MagicPillar;
  ALTER TABLE Kingdom DROP COLUMN Map; ALTER TABLE Kingdom DROP COLUMN NewGame;
  ALTER TABLE Kingdom DROP COLUMN CastleLevel; ALTER TABLE Kingdom DROP COLUMN Faith;
  ALTER TABLE Playercitizens DROP COLUMN Dead; ALTER TABLE Playercitizens DROP COLUMN Mount;
  ALTER TABLE Playerbuildings DROP COLUMN Level;
  DROP TABLE PlayerCitizenRecord; DROP TABLE PlayerItems; DROP TABLE SpecialOffers; DROP TABLE CitizenCommands;
  UPDATE Kingdom SET Name = 'Oldholm', NCitizens = 6, Food = 300, DefeatedEnemies = 40;"

# The rows of eight strong soldiers (ids 2 to 9) beside the King, for a kingdom that holds a wave off.
eight_soldiers() {
  for id in $(seq 2 9); do
    echo "INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Combat, CombatAttitude, WeaponType)
          VALUES ($id, 'Guard$id', 20, 'Human', 'Soldier', 400, 400, 150, 1, 1);"
  done
}

# make_slot DIR N SQL: slot N (1 to 4) of DIR as a copy of its template with SQL run on it.
make_slot() {
  cp "$share/databases/SaveSlot$2.sqlite" "$1/SaveSlot$2.bytes"
  # A fixture needs no flush to disk.
  sqlite3 "$1/SaveSlot$2.bytes" "PRAGMA synchronous=OFF; BEGIN; $3; COMMIT;"
}

# make_fixture DIR: a running game in slot 1 (the slot the first map plays), a legacy slot 2 whose storage
# (1234) and catapults (2) are still in the preferences, slots 3 and 4 never opened.
make_fixture() {
  mkdir -p "$1"
  make_slot "$1" 1 "$running_game"
  make_slot "$1" 2 "$legacy_slot"
  printf '{"int": {"Storage": 1234, "Catapult": 2}, "float": {}, "string": {}}\n' >"$1/prefs.json"
}

# kingdoms DIR: the kingdom of every slot file, in the values no start-up or save may lose (the stock may
# grow in play, so it only has to be there: a stock of 0 reads as lost).
kingdoms() {
  local file
  for file in "$1"/SaveSlot*.bytes; do
    printf '%s: ' "$(basename "$file")"
    sqlite3 "$file" "SELECT Name, NCitizens, DefeatedEnemies, Storage, Catapult, Map, CastleLevel, NewGame,
                     Food > 0 AND Wood > 0 AND Stone > 0 FROM Kingdom"
  done
}

# slots_sound DIR: every slot file passes SQLite's integrity check; prints what does not.
slots_sound() {
  local file answer fine=0
  for file in "$1"/SaveSlot*.bytes; do
    answer=$(sqlite3 "$file" "PRAGMA integrity_check" 2>&1)
    if [ "$answer" != ok ]; then
      echo "$file: $answer"
      fine=1
    fi
  done
  return $fine
}

# dump_folder DIR: every file of DIR with its bytes' checksum (the database files by content), to tell
# whether a run changed anything.
dump_folder() {
  (cd "$1" && find . -type f | sort | while read -r file; do
    printf '%s %s\n' "$(sha256sum <"$file" | cut -c1-16)" "$file"
  done)
}

# slot_dumps DIR: the content of every slot file as SQL, then the preferences.
slot_dumps() {
  local file
  for file in "$1"/SaveSlot*.bytes; do
    echo "== $(basename "$file")"
    sqlite3 "$file" .dump
  done
  echo "== prefs.json"
  cat "$1/prefs.json"
}

# The first lines of a script that continues slot 0 from the title menu and closes its welcome panel at
# CLOSE seconds (30 by default), once the saved game is in.
continue_slot0() {
  printf 'at 4 click TitleCanvas/Slots/Slot0\nat 4.5 click TitleCanvas/ContinueButton\nat %s click **/WelcomePannelCloseButton\n' \
    "${1:-30}"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# play_headless LOG SECONDS SCRIPT: the game played headless and seeded on $work/data with the script, its
# trace in LOG; fails on a bad exit or a logged error.
play_headless() {
  "$thornvale" --headless --seconds "$2" --seed 7 --share-dir "$share" --data-dir "$work/data" \
    --script "$3" --trace >"$1" 2>&1
  local status=$?
  [ "$status" -eq 0 ] || { tail -50 "$1"; fail "exit status $status"; }
  local errors
  errors=$(grep '\[error\]' "$1")
  [ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
}
