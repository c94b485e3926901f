/*
 * Holds one row of the KingdomEvents table, with a description, two options and two resolutions in
 * front of the rewards. The five text members hold keys and not the text shown to the player; they
 * are strings because Language has a string Id.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// A random kingdom event: its texts (Language ids) and eight reward slots.
struct KingdomEvents {
  std::int32_t Id = 0;
  std::string Description;
  std::string Option1;
  std::string Option2;
  std::string Resolution1;
  std::string Resolution2;
  // Each reward is a pair, RewardN with RewardNAmount, spread over sixteen members as a table row
  // has no arrays. A ninth pair would need two members here and two names in the list below.
  std::int32_t Reward1 = 0;
  std::int32_t Reward1Amount = 0;
  std::int32_t Reward2 = 0;
  std::int32_t Reward2Amount = 0;
  std::int32_t Reward3 = 0;
  std::int32_t Reward3Amount = 0;
  std::int32_t Reward4 = 0;
  std::int32_t Reward4Amount = 0;
  std::int32_t Reward5 = 0;
  std::int32_t Reward5Amount = 0;
  std::int32_t Reward6 = 0;
  std::int32_t Reward6Amount = 0;
  std::int32_t Reward7 = 0;
  std::int32_t Reward7Amount = 0;
  std::int32_t Reward8 = 0;
  std::int32_t Reward8Amount = 0;
  bool EventAds = false;
};

BOOST_DESCRIBE_STRUCT(KingdomEvents, (),
                      (Id, Description, Option1, Option2, Resolution1, Resolution2, Reward1, Reward1Amount,
                       Reward2, Reward2Amount, Reward3, Reward3Amount, Reward4, Reward4Amount, Reward5,
                       Reward5Amount, Reward6, Reward6Amount, Reward7, Reward7Amount, Reward8, Reward8Amount,
                       EventAds))
THORNVALE_TABLE(KingdomEvents, "KingdomEvents", Id)

}  // namespace SQL::Tablas
