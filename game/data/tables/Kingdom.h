/*
 * Holds the one row that carries a save slot's kingdom-wide values, from stocks and tallies to the
 * date and the new game flag. The struct only stores them: no member is derived from another or
 * from the rows of other tables.
 */
#pragma once

#include "engine/data/DateTime.h"
#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// The kingdom of a save slot: one row, Id 1.
struct Kingdom {
  // Starts at 0 although the kingdom's row is Id 1, so a default object does not name that row
  // until Id is set.
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t NCitizens = 0;
  std::int32_t Housing = 0;
  std::int32_t Food = 0;
  std::int32_t Beer = 0;
  std::int32_t Potions = 0;
  std::int32_t Mushrooms = 0;
  std::int32_t Wood = 0;
  std::int32_t Stone = 0;
  std::int32_t Iron = 0;
  std::int32_t Gold = 0;
  std::int32_t Deaths = 0;
  std::int32_t Mounts = 0;
  std::int32_t CanonBalls = 0;
  // Has no initializer of its own, unlike the numbers around it: its starting value is whatever
  // DateTime's default constructor gives.
  engine::DateTime KingdomDate;
  std::int32_t AcumulationInterval = 0;
  std::int32_t DefeatedEnemies = 0;
  std::int32_t CitizensKilled = 0;
  std::int32_t Faith = 0;
  std::int32_t Storage = 0;
  std::int32_t CastleLevel = 0;
  bool NewGame = false;
  std::int32_t Map = 0;
  std::int32_t Catapult = 0;
  std::int32_t Ballista = 0;
  std::int32_t Trebuchet = 0;
  std::int32_t Cannon = 0;
  std::int32_t MagicPillar = 0;
};

BOOST_DESCRIBE_STRUCT(Kingdom, (),
                      (Id, Name, NCitizens, Housing, Food, Beer, Potions, Mushrooms, Wood, Stone, Iron, Gold,
                       Deaths, Mounts, CanonBalls, KingdomDate, AcumulationInterval, DefeatedEnemies,
                       CitizensKilled, Faith, Storage, CastleLevel, NewGame, Map, Catapult, Ballista,
                       Trebuchet, Cannon, MagicPillar))
THORNVALE_TABLE(Kingdom, "Kingdom", Id)

}  // namespace SQL::Tablas
