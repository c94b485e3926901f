/*
 * Keeps the stable table in step with one canonical list of mount kinds, matching rows to it by
 * name. Complete fills gaps, RepairPrices and Rebuild restore values from the list, and
 * AddArmoredHorse changes a single amount. These methods open no transaction of their own, so a
 * caller that needs all or nothing must wrap the call in one.
 */
#include "game/data/MountRows.h"

#include "engine/core/Log.h"

#include <exception>
#include <set>
#include <string>

namespace {

using SQL::Tablas::PlayerMounts;

PlayerMounts Row(const char* name, float speed, int cost) {
  PlayerMounts row;
  row.Name = name;
  row.Amount = 0;
  row.Speed = speed;
  row.Cost = cost;
  return row;
}

// The values bound in Insert must follow this column order. Any column not named here is left to
// the database.
constexpr const char* InsertMount =
    "INSERT INTO PlayerMounts (Name, Amount, Speed, Cost) VALUES (?, ?, ?, ?)";

void Insert(engine::DatabaseConnection& slot, const PlayerMounts& row) {
  slot.Execute(InsertMount, row.Name, row.Amount, row.Speed, row.Cost);
}

}  // namespace

const std::vector<PlayerMounts>& MountRows::Canonical() {
  // Built once, on the first call, and never changed, so pointers handed out by Find stay valid
  // while the program runs.
  static const std::vector<PlayerMounts> rows = {
      Row("Horse", 7.0f, 50),          Row("BlackHorse", 7.5f, 100),    Row("ArmoredHorse", 6.0f, 200),
      Row("Stag", 8.0f, 400),          Row("Boar", 5.0f, 1000),         Row("Chobobo", 10.0f, 5000),
      Row("Squid", 8.0f, 250),         Row("Spider", 7.0f, 300),        Row("Elephant", 5.0f, 500),
      Row("Griffin", 9.0f, 750),       Row("Dragon", 12.0f, 1000),      Row("BoneDragon", 8.0f, 1000),
      Row("MountainGoat", 7.0f, 50),   Row("Lizard", 7.0f, 250),        Row("Slime", 6.0f, 200),
      Row("BlackDragon", 12.0f, 2000), Row("SkeletonHorse", 6.0f, 100), Row("Wasp", 8.0f, 300),
      Row("Crab", 5.0f, 250),          Row("Bull", 6.0f, 150),
  };
  return rows;
}

const PlayerMounts* MountRows::Find(std::string_view name) {
  for (const PlayerMounts& row : Canonical()) {
    if (row.Name == name) {
      return &row;
    }
  }
  return nullptr;
}

int MountRows::Complete(engine::DatabaseConnection& slot, std::size_t rowsHeld) {
  if (rowsHeld >= CanonicalCount) {
    return 0;
  }
  int inserted = 0;
  try {
    // Names found in the table decide what is missing: with twelve canonical kinds present, eight
    // inserts are tried. If this read fails, nothing is inserted, but the column step below still
    // runs.
    std::set<std::string> present;
    for (const PlayerMounts& row : slot.Query<PlayerMounts>("SELECT * FROM PlayerMounts")) {
      present.insert(row.Name);
    }
    for (const PlayerMounts& row : Canonical()) {
      if (present.count(row.Name) != 0) {
        continue;
      }
      try {
        Insert(slot, row);
        ++inserted;
      } catch (const std::exception& error) {
        engine::Log::Debug("stable: mount {} not added: {}", row.Name, error.what());
      }
    }
  } catch (const std::exception& error) {
    engine::Log::Debug("stable: mounts not read: {}", error.what());
  }
  try {
    // A slot that already has the column refuses it; that is the usual case.
    slot.Execute("ALTER TABLE \"PlayerCitizens\" ADD COLUMN \"Mount\" INTEGER");
  } catch (const std::exception&) {
  }
  return inserted;
}

bool MountRows::RepairPrices(engine::DatabaseConnection& slot) {
  std::vector<PlayerMounts> rows = slot.Query<PlayerMounts>("SELECT * FROM PlayerMounts");
  bool overpriced = false;
  for (const PlayerMounts& row : rows) {
    // The comparison is strict because the dearest canonical price is exactly 5000 (Chobobo); 5001
    // in a single row is enough to set off the repair of all rows.
    overpriced = overpriced || row.Cost > 5000;
  }
  if (!overpriced) {
    return false;
  }
  for (PlayerMounts& row : rows) {
    if (const PlayerMounts* canonical = Find(row.Name)) {
      // Only the price is replaced; the amount owned and the speed stay as read.
      row.Cost = canonical->Cost;
    }
    slot.Update(row);
  }
  return true;
}

// Amounts owned go with the old rows, since the canonical ones carry 0.
void MountRows::Rebuild(engine::DatabaseConnection& slot) {
  for (const PlayerMounts& row : slot.Query<PlayerMounts>("SELECT * FROM PlayerMounts")) {
    slot.Delete(row);
  }
  for (const PlayerMounts& row : Canonical()) {
    Insert(slot, row);
  }
}

int MountRows::AddArmoredHorse(engine::DatabaseConnection& slot) {
  auto rows = slot.Query<PlayerMounts>("SELECT * FROM PlayerMounts WHERE Name=?", std::string(ArmoredHorse));
  if (rows.empty()) {
    // Dereferenced without a check, so the ArmoredHorse constant must keep naming a kind in the
    // canonical list.
    PlayerMounts row = *Find(ArmoredHorse);
    row.Amount = 1;
    Insert(slot, row);
    return row.Amount;
  }
  PlayerMounts& row = rows.front();
  row.Amount += 1;
  slot.Update(row);
  return row.Amount;
}
