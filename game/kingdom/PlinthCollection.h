#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

class PlinthPrefab;

// A list of placeable descriptors the manager can look up by name or id: a shared data asset.
class PlinthCollection {
 public:
  std::vector<engine::Ref<PlinthPrefab>> Prefabs;

  // Two present entries with different names and the same id.
  bool IsCorrupted() const;

  // The shipped collection of that file name (templates/Plinth/Collections), read once; nullptr when none.
  static const PlinthCollection* Named(std::string_view name);
  // {"Prefabs": ["Prefabs/Buildings/House", ...]}: the descriptors on those object templates.
  static PlinthCollection FromJson(const nlohmann::json& document);
};
