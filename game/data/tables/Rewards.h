#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// A reward an objective pays: what it gives and how much.
struct Rewards {
  std::int32_t Id = 0;
  std::string Element;
  std::int32_t Amount = 0;
};

BOOST_DESCRIBE_STRUCT(Rewards, (), (Id, Element, Amount))
THORNVALE_TABLE(Rewards, "Rewards", Id)

}  // namespace SQL::Tablas
