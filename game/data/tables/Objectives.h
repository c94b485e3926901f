/*
 * Holds one row of the Objectives table: its texts, eight requirement values, three reward values
 * and two state flags, all in a single flat row.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// One objective; rows are kept in Id order (1 to 20 come with the slot).
struct Objectives {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Requirement1 = 0;
  std::int32_t Requirement2 = 0;
  std::int32_t Requirement3 = 0;
  std::int32_t Requirement4 = 0;
  std::int32_t Requirement5 = 0;
  std::int32_t Requirement6 = 0;
  std::int32_t Requirement7 = 0;
  std::int32_t Requirement8 = 0;
  std::int32_t Reward1 = 0;
  std::int32_t Reward2 = 0;
  std::int32_t Reward3 = 0;
  // Kept apart from Status below: the two flags are stored independently and both start false, so
  // setting one leaves the other as it was.
  bool ClaimedReward = false;
  std::string Text;
  bool Status = false;
};

BOOST_DESCRIBE_STRUCT(Objectives, (),
                      (Id, Name, Requirement1, Requirement2, Requirement3, Requirement4, Requirement5,
                       Requirement6, Requirement7, Requirement8, Reward1, Reward2, Reward3, ClaimedReward,
                       Text, Status))
THORNVALE_TABLE(Objectives, "Objectives", Id)

}  // namespace SQL::Tablas
