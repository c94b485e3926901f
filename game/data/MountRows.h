#pragma once

#include "engine/data/DatabaseConnection.h"
#include "game/data/tables/PlayerMounts.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The stable's table of a slot: one row per mount kind, twenty of them in a fixed stored order (the shop
// and the bonuses address rows in that order). Slots made before some kinds existed hold the first six or
// twelve; loading completes them, and prices once set wrongly are put right.
class MountRows {
 public:
  static constexpr std::size_t CanonicalCount = 20;
  static constexpr std::string_view ArmoredHorse = "ArmoredHorse";

  // The twenty kinds in stored order, none owned.
  static const std::vector<SQL::Tablas::PlayerMounts>& Canonical();

  // Inserts, one by one in stored order, every canonical kind the slot lacks (a kind that is there keeps
  // its row); then gives the citizens their mount column when they lack it. Nothing of this fails: a
  // statement that fails is skipped and the rest still run. `rowsHeld` is the number of rows the caller
  // read; from twenty on nothing is done. Returns the number of rows inserted.
  static int Complete(engine::DatabaseConnection& slot, std::size_t rowsHeld);

  // When some price is above 5000, every kind's price goes back to its canonical one (matched by name; a
  // kind the list does not know keeps its price) and every row read is written back. Returns whether it did.
  static bool RepairPrices(engine::DatabaseConnection& slot);

  // Deletes every row, then writes the twenty canonical rows. Failures are thrown; what ran stays.
  static void Rebuild(engine::DatabaseConnection& slot);

  // One more armoured horse in the stable (a slot lacking the row gains it, owning one). Returns the new
  // amount.
  static int AddArmoredHorse(engine::DatabaseConnection& slot);

  // The canonical row of a kind; nullptr for a name the list does not know.
  static const SQL::Tablas::PlayerMounts* Find(std::string_view name);
};
