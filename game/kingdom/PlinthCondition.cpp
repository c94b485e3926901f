/*
 * Turns a JSON list of switch names into condition entries and answers whether a switch is among
 * them; the asset shelf makes a null condition of an error thrown while reading.
 */
#include "game/kingdom/PlinthCondition.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/kingdom/PlinthAssetShelf.h"

bool PlinthCondition::CheckConditionType(PlinthCustomConditionEnum kind) const {
  for (const PlinthCustomCondition& c : CustomConditions)
    if (c.ConditionType == kind) return true;
  return false;
}

const PlinthCondition* PlinthCondition::Named(std::string_view name) {
  return PlinthAssetShelf<PlinthCondition>::Named("Conditions", name);
}

PlinthCondition PlinthCondition::FromJson(const nlohmann::json& document) {
  PlinthCondition condition;
  // An absent key gives a condition with no switch set.
  for (const auto& entry : document.value("CustomConditions", nlohmann::json::array())) {
    const std::string name = entry.get<std::string>();
    PlinthCustomConditionEnum kind{};
    // One unknown name rejects the whole condition.
    if (!boost::describe::enum_from_string(name.c_str(), kind))
      throw std::runtime_error("no condition switch is named \"" + name + "\"");
    condition.CustomConditions.push_back({kind});
  }
  return condition;
}
