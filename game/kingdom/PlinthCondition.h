#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/kingdom/PlinthCustomCondition.h"

// The switches a descriptor's placement obeys: a shared data asset.
class PlinthCondition {
 public:
  std::vector<PlinthCustomCondition> CustomConditions;

  // Whether any entry has that kind.
  bool CheckConditionType(PlinthCustomConditionEnum kind) const;

  // The shipped condition of that file name (templates/Plinth/Conditions), read once; nullptr when none.
  static const PlinthCondition* Named(std::string_view name);
  // {"CustomConditions": ["FreePlacement", ...]}: entries by their names.
  static PlinthCondition FromJson(const nlohmann::json& document);
};
