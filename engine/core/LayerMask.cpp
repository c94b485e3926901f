/*
 * Translates between layer names and numbers, and builds bit masks from names. One process-wide
 * table serves all lookups; it is filled from the shipped document on first use unless Load has
 * already run. Each Load replaces the whole table.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// The shipped content/layers.json, built into the engine (engine/CMakeLists.txt).
extern const char* const kShippedLayers;

namespace {
struct LayerNames {
  std::array<std::string, LayerMask::kLayerCount> names;
  bool loaded = false;
};

LayerNames& Storage() {
  static LayerNames storage;
  return storage;
}

// The names, read from the shipped document the first time they are asked for.
const std::array<std::string, LayerMask::kLayerCount>& Names() {
  if (!Storage().loaded) LayerMask::Load(kShippedLayers);
  return Storage().names;
}
}  // namespace

void LayerMask::Load(std::string_view document) {
  std::array<std::string, kLayerCount> fresh;
  try {
    const nlohmann::json parsed = nlohmann::json::parse(document);
    for (const auto& entry : parsed.at("layers")) {
      const int layer = entry.at("layer").get<int>();
      const std::string name = entry.at("name").get<std::string>();
      if (layer < 0 || layer >= kLayerCount || name.empty()) {
        Log::Error("Layers: entry {} '{}' left out: layers are numbered 0 to 31 and named", layer, name);
        continue;
      }
      // Catches both kinds of duplicate: a number already filled and a name already used by
      // another number. The first entry wins.
      bool twice = !fresh[layer].empty();
      for (const std::string& other : fresh) twice = twice || other == name;
      if (twice) {
        Log::Error("Layers: entry {} '{}' left out: the number or the name is taken", layer, name);
        continue;
      }
      fresh[layer] = name;
    }
  } catch (const std::exception& e) {
    Log::Error("Layers: the document cannot be read: {}", e.what());
  }
  // Runs after a failure too: unparsable text leaves every name empty, while an error in a later
  // entry keeps those accepted before it. Setting `loaded` either way stops Names() from replacing
  // the result with the shipped names.
  Storage().names = std::move(fresh);
  Storage().loaded = true;
}

void LayerMask::LoadShipped() { Load(kShippedLayers); }

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Layers 0 and 5 give 1 | 32 = 33. The shift is unsigned so that layer 31 can use the top bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
