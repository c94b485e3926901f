#pragma once

#include <cstdint>

#include "game/kingdom/Requirement.h"
#include "game/kingdom/RequirementState.h"

// Whether a requirement holds: one table with a rule for every member, over a `RequirementState`. Plain:
// it reads what it is given and changes nothing. Stock requirements are strict (more than `amount`),
// counts, waves, deaths and the castle level inclusive; a number outside the enumeration never holds.
class RequirementRules {
 public:
  static bool Holds(Requirement requirement, int amount, const RequirementState& state);
  static bool Holds(std::int32_t requirement, int amount, const RequirementState& state) {
    return Holds(static_cast<Requirement>(requirement), amount, state);
  }
  // Whether the rule counts the citizens by kind or race (`RequirementState::citizens`); the others
  // hold or fail whatever that list says.
  static bool ReadsCitizens(Requirement requirement);
};
