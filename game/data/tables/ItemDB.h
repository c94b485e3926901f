/*
 * Holds one row of the item catalogue. The struct is called ItemDB but its table is "Items", so
 * SQL written by hand needs the table's name.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// One entry of the item catalogue.
struct ItemDB {
  std::int32_t Id = 0;
  std::int32_t Rank = 0;
  std::int32_t Kind = 0;
  std::int32_t MainBonus = 0;
  std::int32_t MainBonusValue = 0;
  std::int32_t SecondaryBonus = 0;
  std::int32_t SecondaryBonusValue = 0;
  std::int32_t Id_Combo = 0;
  std::int32_t Id_Image = 0;
  // An integer, while ItemText has string keys: a text number 57 has to become "57" before it can
  // match.
  std::int32_t Id_Name = 0;
  std::int32_t Id_Description = 0;
};

BOOST_DESCRIBE_STRUCT(ItemDB, (),
                      (Id, Rank, Kind, MainBonus, MainBonusValue, SecondaryBonus, SecondaryBonusValue,
                       Id_Combo, Id_Image, Id_Name, Id_Description))
THORNVALE_TABLE(ItemDB, "Items", Id)

}  // namespace SQL::Tablas
