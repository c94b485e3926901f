#pragma once

#include "engine/data/DatabaseConnection.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/Kingdom.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Brings the slot open on a facade's save-slot connection up to the columns, tables and objective rows the
// game reads today, in place. Slots made by older versions of the game lack some of them, and their players
// kept a few values (storage, siege weapons, map, offer counters, standing commands) in the device's
// preferences: those values move into the slot that gains the matching column or table.
//
// There is no schema version: every step looks at the slot itself and adds only what is missing, so a slot
// that is up to date passes through unchanged except for the new-game rule, which runs every time (the
// kingdom is written back when the rule or a step changed it). Steps that add a column keep going when the
// column cannot be added; a created table and its first rows land together or not at all. Reading the
// kingdom, adding its faith column, writing the kingdom back, seeding tables and any refusal of the disk
// are not forgiven: their failure ends the upgrade and is thrown.
//
// The whole upgrade of a slot is one transaction, and the preferences whose values moved into the slot are
// reset only once it has committed: killed at any moment, the slot is either the old one, upgraded again
// at the next start from the values still on the device, or the new one holding them.
class SchemaUpgrade {
 public:
  explicit SchemaUpgrade(AccessDb& facade);

  void Run();

 private:
  engine::DatabaseConnection& Slot() const;
  bool HasColumn(std::string_view table, std::string_view column) const;
  // Runs `statement` when `table` lacks `column`; a failure is forgiven. True when the column was added.
  bool AddColumn(std::string_view table, std::string_view column, const std::string& statement);
  // What the preference `key` holds once its value has moved into the slot; written after the commit.
  void ResetPreference(const char* key, int value);
  // True when the check query fails: the table is not there.
  template <class Row>
  bool Missing(const std::string& checkQuery);

  void SiegeAndStorage();
  void Map();
  void NewGameColumn();
  void CastleLevel();
  void Faith();
  void NewGameRule();
  void Citizens();
  void LifetimeRecords();
  void BuildingLevels();
  void OwnedItems();
  void OfferCounters();
  void StandingCommands();
  void ObjectiveRows();

  AccessDb& facade;
  // The kingdom row as read at the start; columns the table lacked then hold 0 until a step sets them.
  SQL::Tablas::Kingdom kingdom;
  // The same row untouched, to tell whether the kingdom needs writing back.
  SQL::Tablas::Kingdom read;
  // A column was added to the kingdom table in this run.
  bool kingdomWidened = false;
  std::vector<std::pair<const char*, int>> movedPreferences;
};
