#pragma once

#include "engine/data/DatabaseConnection.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/Kingdom.h"

#include <string>
#include <string_view>
#include <vector>

// Brings the slot open on a facade's save-slot connection up to the columns, tables and objective rows the
// game reads today, in place. Slots made by older versions of the game lack some of them, and their players
// kept a few values (storage, siege weapons, map, offer counters, standing commands) in the device's
// preferences: those values move into the slot that gains the matching column or table.
//
// There is no schema version: every step looks at the slot itself and adds only what is missing, so a slot
// that is up to date passes through unchanged except for the new-game rule and the kingdom's write-back,
// which run every time. Steps that add a column keep going when the column cannot be added; a created table
// and its first rows land together or not at all. Reading the kingdom, adding its faith column, writing the
// kingdom back and seeding tables are not forgiven: their failure ends the upgrade and is thrown.
class SchemaUpgrade {
 public:
  explicit SchemaUpgrade(AccessDb& facade);

  void Run();

 private:
  engine::DatabaseConnection& Slot() const;
  bool HasColumn(std::string_view table, std::string_view column) const;
  // Runs `statement` when `table` lacks `column`; a failure is forgiven. True when the column was added.
  bool AddColumn(std::string_view table, std::string_view column, const std::string& statement);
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
};
