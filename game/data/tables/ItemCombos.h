#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// The bonuses of an item set for two, three and four pieces worn.
struct ItemCombos {
  std::int32_t Id = 0;
  std::int32_t MainBonus2 = 0;
  std::int32_t MainBonus2Value = 0;
  std::int32_t MainBonus3 = 0;
  std::int32_t MainBonus3Value = 0;
  std::int32_t MainBonus4 = 0;
  std::int32_t MainBonus4Value = 0;
  std::int32_t IdName = 0;
};

BOOST_DESCRIBE_STRUCT(ItemCombos, (),
                      (Id, MainBonus2, MainBonus2Value, MainBonus3, MainBonus3Value, MainBonus4,
                       MainBonus4Value, IdName))
THORNVALE_TABLE(ItemCombos, "ItemCombos", Id)

}  // namespace SQL::Tablas
