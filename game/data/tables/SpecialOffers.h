#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// Rewarded videos still to watch before a special offer unlocks.
struct SpecialOffers {
  std::string Id;
  std::int32_t AdsAmount = 0;
};

BOOST_DESCRIBE_STRUCT(SpecialOffers, (), (Id, AdsAmount))
THORNVALE_TABLE(SpecialOffers, "SpecialOffers", Id)
