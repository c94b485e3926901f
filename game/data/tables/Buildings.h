/*
 * Holds one row of the Buildings table as a plain struct and describes its members for reflection.
 * Kinds are found by row position, so removing the row at position 4 would make the old kind 5
 * answer as kind 4.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// The base values of one building kind; the row at position n is kind n.
struct Buildings {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t ConstructionTime = 0;
  // The three Required values are separate from Wood, Stone and Iron below; all are plain
  // integers, so a mix-up compiles.
  std::int32_t WoodRequired = 0;
  std::int32_t StoneRequired = 0;
  std::int32_t IronRequired = 0;
  std::int32_t Users = 0;
  std::int32_t Housing = 0;
  std::int32_t Storage = 0;
  std::int32_t Food = 0;
  std::int32_t Wood = 0;
  std::int32_t Stone = 0;
  std::int32_t Iron = 0;
  std::int32_t Gold = 0;
  std::int32_t Workers = 0;
  std::int32_t MaxBuildingKind = 0;
  std::int32_t BuildTime = 0;
  std::int32_t Faith = 0;
};

BOOST_DESCRIBE_STRUCT(Buildings, (),
                      (Id, Name, ConstructionTime, WoodRequired, StoneRequired, IronRequired, Users, Housing,
                       Storage, Food, Wood, Stone, Iron, Gold, Workers, MaxBuildingKind, BuildTime, Faith))
THORNVALE_TABLE(Buildings, "Buildings", Id)

}  // namespace SQL::Tablas
