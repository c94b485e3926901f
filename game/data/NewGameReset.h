#pragma once

#include "engine/data/DatabaseConnection.h"
#include "engine/platform/DailyRewards.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/data/tables/Kingdom.h"
#include "game/data/tables/PlayerOptions.h"

#include <memory>

// Puts the slot open on a facade back to the start of a game, in place: the default kingdom, the King and
// his farmer (and the bonus citizens the player has earned by rating or sharing the game), the two reserved
// building rows, an empty stable and inventory, fresh offer counters and standing commands, the objectives
// unclaimed, the first wave and the default options. The slot's schema is expected to be current (the data
// manager upgrades it first).
//
// Every write to the slot lands in one transaction: a reset that fails anywhere leaves the slot exactly as
// it was and throws. The graphics preferences and the calendar are reset before it, whatever follows.
class NewGameReset {
 public:
  // The rows the reset wrote, for the data manager to hold.
  struct Result {
    std::shared_ptr<SQL::Tablas::EnemyWaves> ew;
    std::shared_ptr<SQL::Tablas::PlayerOptions> playerOptions;
  };

  // `calendar`: the daily-reward calendar to reset (the title scene's), or nullptr to leave it alone.
  NewGameReset(AccessDb& facade, engine::DailyRewards* calendar);

  Result Run();

 private:
  engine::DatabaseConnection& Slot() const;
  // Every write of the reset, in one transaction; `kingdom` is the slot's kingdom row as a new game has it.
  Result WriteSlot(SQL::Tablas::Kingdom kingdom);

  AccessDb& facade;
  engine::DailyRewards* calendar;
};
