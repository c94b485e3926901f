/*
 * Looks placeable types up by name through the asset shelf, builds them from JSON and compares
 * them by value.
 */
#include "game/kingdom/PlinthType.h"

#include <nlohmann/json.hpp>

#include "game/kingdom/PlinthAssetShelf.h"

const PlinthType* PlinthType::Named(std::string_view name) {
  return PlinthAssetShelf<PlinthType>::Named("Types", name);
}

PlinthType PlinthType::FromJson(const nlohmann::json& document) {
  PlinthType type;
  // A document without Name throws here, while one without UniqueId gets 0.
  type.Name = document.at("Name").get<std::string>();
  type.UniqueId = document.value("UniqueId", 0);
  return type;
}

bool PlinthType::SameNameAndId(const PlinthType* a, const PlinthType* b) {
  return a && b && a->Name == b->Name && a->UniqueId == b->UniqueId;
}
