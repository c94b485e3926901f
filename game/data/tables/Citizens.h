/*
 * Holds one row of the Citizens table, the template values of a unit kind. Its fields all appear
 * in Playercitizens too, which adds MaxHP, CombatAttitude, Mount and Dead for a citizen of the
 * slot.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// The base values of one unit kind: citizens, creatures, enemies and bosses.
struct Citizens {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Level = 0;
  std::string Race;
  std::string Kind;
  // The only health value here: there is no separate maximum, while Playercitizens keeps HP and
  // MaxHP apart.
  std::int32_t HP = 0;
  std::int32_t Hunger = 0;
  std::int32_t Happiness = 0;
  std::int32_t Housebuilding = 0;
  std::int32_t Workbuilding = 0;
  std::int32_t Leadership = 0;
  std::int32_t Combat = 0;
  std::int32_t Farming = 0;
  std::int32_t Gathering = 0;
  std::int32_t Mining = 0;
  std::int32_t Fishing = 0;
  std::int32_t Trade = 0;
  std::int32_t Craft = 0;
  std::int32_t WeaponType = 0;
};

// A member left out of this list still compiles but is missing for code that walks the described
// members.
BOOST_DESCRIBE_STRUCT(Citizens, (),
                      (Id, Name, Level, Race, Kind, HP, Hunger, Happiness, Housebuilding, Workbuilding,
                       Leadership, Combat, Farming, Gathering, Mining, Fishing, Trade, Craft, WeaponType))
THORNVALE_TABLE(Citizens, "Citizens", Id)

}  // namespace SQL::Tablas
