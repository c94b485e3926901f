#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace SQL::Tablas {
struct Objectives;
}

// One objective of the kingdom, as the save slot's row holds it: done (`Status`) once its condition held
// at a check, claimed (`ClaimedReward`) once its rewards were paid. The requirement numbers are carried,
// not read: an objective's condition comes from its id.
class SingleObjective : public engine::Component {
 public:
  int Id = 0;
  std::string name;
  std::int32_t requirement1 = 0, requirement2 = 0, requirement3 = 0, requirement4 = 0, requirement5 = 0,
               requirement6 = 0, requirement7 = 0, requirement8 = 0;
  int reward1 = 0, reward2 = 0, reward3 = 0;
  bool ClaimedReward = false;
  std::string text;
  bool Status = false;

  // Takes every column of the row.
  void CopyFrom(const SQL::Tablas::Objectives& row);
  // Done and not yet claimed: the rewards wait.
  bool RewardWaiting() const { return Status && !ClaimedReward; }
};
