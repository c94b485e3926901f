#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace engine {

// One entry of a reward calendar as its window shows it: an amount, its unit and a picture. What a claim
// pays is the game's business.
struct CalendarReward {
  int reward = 0;
  std::string unit;
  std::string sprite;
};

BOOST_DESCRIBE_STRUCT(CalendarReward, (), (reward, unit, sprite))

}  // namespace engine
