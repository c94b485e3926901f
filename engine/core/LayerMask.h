#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name. The names are the game's content (content/layers.json), built into
// the engine; a layer mask has bit `layer` set for each layer it takes in.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // The layer's number, or -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // The layer's name, or the empty text for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; names no layer has add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);

  // Replaces the names with those of a layers document ({"layers": [{"layer": 0, "name": "Default"}]}),
  // as the build does with the shipped one. Entries out of range or named twice are logged and left out.
  static void Load(std::string_view document);
  // Back to the shipped names.
  static void LoadShipped();
};

}  // namespace engine
