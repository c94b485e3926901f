#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// The setting of one standing combat command.
struct CitizenCommands {
  std::string Id;
  std::int32_t Value = 0;
};

BOOST_DESCRIBE_STRUCT(CitizenCommands, (), (Id, Value))
THORNVALE_TABLE(CitizenCommands, "CitizenCommands", Id)
