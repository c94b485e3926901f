#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// One mount kind of the stable: how many, their speed and price.
struct PlayerMounts {
  std::string Name;
  std::int32_t Amount = 0;
  float Speed = 0.0f;
  std::int32_t Cost = 0;
};

BOOST_DESCRIBE_STRUCT(PlayerMounts, (), (Name, Amount, Speed, Cost))
THORNVALE_TABLE(PlayerMounts, "PlayerMounts", Name)

}  // namespace SQL::Tablas
