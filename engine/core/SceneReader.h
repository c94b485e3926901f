#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Builds scene objects from JSON (the format is in engine/core/README.md). Components are created
// by their registered type names and their fields set by name; references ({"$ref": "A/B"}) are
// resolved once the whole tree is built. Problems (unknown type, field, path) are logged as errors
// naming the file and the object, and the rest is still built. Nothing wakes here: the caller
// (a scene load) wakes the objects afterwards.
class SceneReader {
 public:
  // A scene document may name a map ("map": "Valley"); this gives the map's objects document
  // ({"objects": [...]}) by the map's name and the scene's (which may choose another map), or throws
  // std::runtime_error.
  using MapObjects = std::function<nlohmann::json(const std::string& mapName, const std::string& sceneName)>;
  static void SetMapObjects(MapObjects provider);

  // Reads the objects of a scene document into `scene`; returns its new root objects. The objects
  // of the map it names come first, and references resolve over both.
  static std::vector<GameObject*> ReadScene(const nlohmann::json& document, const Scene& scene,
                                            std::string_view source);
  // Reads a JSON file; throws std::runtime_error naming the file when it cannot be read or parsed.
  static nlohmann::json ReadFile(const std::string& path);

  // An entry {"layout": "TitleMenu.json"} in a scene's "objects" list places that file's root
  // objects (a UI layout) among the scene's own, read with them: the layout's nodes and the scene's
  // objects may name each other in references. The same entry in a "children" list places the file's
  // root object there, as that child. Layout files are read from this folder: the one set
  // here, else $THORNVALE_SHARE_DIR/ui, else "ui".
  static void SetLayoutFolder(std::string folder);
  static std::string LayoutFolder();

  // Templates ("prefabs"): one object tree outside every scene, never awake, cloned by Instantiate.
  // The document is an object node, or a scene document with exactly one root object.
  static GameObject* ReadTemplate(const nlohmann::json& document, std::string_view source);
  // The template in a file, read once per path and kept until the engine goes; nullptr (and an
  // error) when it cannot be read.
  static GameObject* LoadTemplate(const std::string& path);
};

}  // namespace engine
