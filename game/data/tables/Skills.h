#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// Skill definitions; loaded with the game data, not read.
struct Skills {
  std::int32_t Id = 0;
  std::string Name;
  bool Pasive = false;
  float Cooldown = 0.0f;
  std::int32_t LevelUnlock = 0;
};

BOOST_DESCRIBE_STRUCT(Skills, (), (Id, Name, Pasive, Cooldown, LevelUnlock))
THORNVALE_TABLE(Skills, "Skills", Id)

}  // namespace SQL::Tablas
