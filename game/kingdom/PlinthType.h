#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// A kind of placeable thing (a building type, a road): a shared data asset. Two types match when
// they are the same asset; the preview's snapping compares the name and the id instead.
class PlinthType {
 public:
  std::string Name;
  int UniqueId = 0;

  // The shipped type of that file name (templates/Plinth/Types), read once; nullptr when there is none.
  static const PlinthType* Named(std::string_view name);
  static PlinthType FromJson(const nlohmann::json& document);
  // Same name and id (the snapping comparison); false when either is missing.
  static bool SameNameAndId(const PlinthType* a, const PlinthType* b);
};
