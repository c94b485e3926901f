#pragma once

#include "engine/data/DatabaseConnection.h"
#include "game/data/tables/Objectives.h"

#include <vector>

// Objectives 21 to 75, which the slots do not carry from their template: building objectives (21 to 49) and
// combat objectives (50 to 75). The slot upgrade adds them to a slot that lacks them; the new-game reset
// writes them again with its own copy, which spells three names differently. Analytics receive the names, so
// each copy keeps its spelling.
class SeededObjectives {
 public:
  static constexpr int FirstId = 21;
  static constexpr int LastBuildingId = 49;
  static constexpr int FirstCombatId = 50;
  static constexpr int LastId = 75;

  // The rows the upgrade seeds, in Id order.
  static const std::vector<SQL::Tablas::Objectives>& UpgradeRows();
  // The rows the new-game reset seeds, in Id order: 27 "Plantations", 47 "DoctorsHut" and 48 "OrcChuch".
  static const std::vector<SQL::Tablas::Objectives>& ResetRows();

  // Inserts, in Id order, every row of `rows` whose Id lies in [fromId, toId] and is not in the table yet.
  // A row that is there is left as it is, so a slot holding part of a block gains the rest of it.
  // Returns how many rows were inserted; a failing insert is thrown.
  static int InsertMissing(engine::DatabaseConnection& slot, const std::vector<SQL::Tablas::Objectives>& rows,
                           int fromId, int toId);
};
