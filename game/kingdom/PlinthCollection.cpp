/*
 * Builds a descriptor list from a JSON array of template paths and checks it for ids shared by
 * different names. Loading runs through the asset shelf, which turns an exception from FromJson
 * into a reported problem and a null collection.
 */
#include "game/kingdom/PlinthCollection.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/kingdom/PlinthAssetShelf.h"
#include "game/kingdom/PlinthPrefab.h"

bool PlinthCollection::IsCorrupted() const {
  // Compares each pair once: "House" and "Barn" both with id 3 are a conflict, "House" listed
  // twice with id 3 is not.
  for (std::size_t i = 0; i < Prefabs.size(); ++i)
    for (std::size_t j = i + 1; j < Prefabs.size(); ++j) {
      const PlinthPrefab* a = Prefabs[i].get();
      const PlinthPrefab* b = Prefabs[j].get();
      if (a && b && a->Id == b->Id && a->Name != b->Name) return true;
    }
  return false;
}

const PlinthCollection* PlinthCollection::Named(std::string_view name) {
  return PlinthAssetShelf<PlinthCollection>::Named("Collections", name);
}

PlinthCollection PlinthCollection::FromJson(const nlohmann::json& document) {
  PlinthCollection collection;
  for (const auto& entry : document.value("Prefabs", nlohmann::json::array())) {
    const std::string path = entry.get<std::string>();
    engine::GameObject* object = engine::Resources::Load<engine::GameObject>(path);
    PlinthPrefab* prefab = object ? object->GetComponent<PlinthPrefab>() : nullptr;
    // One bad path rejects the whole collection.
    if (!prefab) throw std::runtime_error("\"" + path + "\" is no template with a placement descriptor");
    collection.Prefabs.emplace_back(prefab);
  }
  return collection;
}
