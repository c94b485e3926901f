#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// One owned item and the citizen who wears it (0 nobody).
struct PlayerItems {
  std::int32_t Id = 0;
  std::int32_t Id_Item = 0;
  std::int32_t Id_Owner = 0;
};

BOOST_DESCRIBE_STRUCT(PlayerItems, (), (Id, Id_Item, Id_Owner))
THORNVALE_TABLE(PlayerItems, "PlayerItems", Id)

}  // namespace SQL::Tablas
