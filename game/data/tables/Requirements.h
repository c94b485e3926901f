#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// Requirement texts; nothing reads them.
struct Requirements {
  std::int32_t Id = 0;
  std::string Text;
};

BOOST_DESCRIBE_STRUCT(Requirements, (), (Id, Text))
THORNVALE_TABLE(Requirements, "Requirements", Id)

}  // namespace SQL::Tablas
