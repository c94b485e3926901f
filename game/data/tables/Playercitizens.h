/*
 * Holds one row of the Playercitizens table. StartingCitizens fills such rows for the King, the
 * first farmer and the bonus citizens, leaving unset skills at the 0 given here.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// One citizen, living or dead; the King is Id 1.
struct Playercitizens {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Level = 0;
  std::string Race;
  std::string Kind;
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
  // Independent of HP: nothing here caps HP at this value, so code that makes a citizen sets both,
  // as the King gets 100 and 100.
  std::int32_t MaxHP = 0;
  bool CombatAttitude = false;
  std::int32_t WeaponType = 0;
  std::int32_t Mount = 0;
  bool Dead = false;

  // Compares all members, so a citizen with HP 49 differs from the same citizen with HP 50.
  bool operator==(const Playercitizens&) const = default;
};

BOOST_DESCRIBE_STRUCT(Playercitizens, (),
                      (Id, Name, Level, Race, Kind, HP, Hunger, Happiness, Housebuilding, Workbuilding,
                       Leadership, Combat, Farming, Gathering, Mining, Fishing, Trade, Craft, MaxHP,
                       CombatAttitude, WeaponType, Mount, Dead))
THORNVALE_TABLE(Playercitizens, "Playercitizens", Id)

}  // namespace SQL::Tablas
