#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// Item and item-set texts, keyed by the text number in decimal digits (no Italian).
struct ItemText {
  std::string Id;
  std::string English;
  std::string Spanish;
  std::string Portuguese;
  std::string French;
};

BOOST_DESCRIBE_STRUCT(ItemText, (), (Id, English, Spanish, Portuguese, French))
THORNVALE_TABLE(ItemText, "ItemText", Id)

}  // namespace SQL::Tablas
