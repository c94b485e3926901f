#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// Every player-facing text in five languages; "$" marks a line break.
struct Language {
  std::string Id;
  std::string English;
  std::string Spanish;
  std::string Portuguese;
  std::string French;
  std::string Italian;
};

BOOST_DESCRIBE_STRUCT(Language, (), (Id, English, Spanish, Portuguese, French, Italian))
THORNVALE_TABLE(Language, "Language", Id)

}  // namespace SQL::Tablas
