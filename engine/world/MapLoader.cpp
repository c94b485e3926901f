/*
 * Resolves map names to file paths in one directory and supplies the scene reader with a map's
 * objects. A scene read goes through a callback that picks the map, an override for the scene
 * winning over the name in the scene file, then reads its objects file and strips unregistered
 * components at any depth. The directory and the overrides are process-wide, so both must be set
 * before the scenes that need them are read.
 */
#include "engine/world/MapLoader.h"

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneReader.h"

namespace engine {

namespace {

std::string mapDirectory;
std::map<std::string, std::string> sceneMaps;

// Map objects may carry component types this build does not have yet (colliders, placement areas):
// they are left out, named once, and the rest of the map loads.
void DropUnknownComponents(nlohmann::json& nodes, std::set<std::string>& dropped) {
  if (!nodes.is_array()) return;
  for (auto& node : nodes) {
    if (!node.is_object()) continue;
    if (node.contains("components") && node["components"].is_array()) {
      auto& list = node["components"];
      for (auto it = list.begin(); it != list.end();) {
        // An entry that is no object or has no type name counts as an empty type and stays in the
        // list.
        const std::string type = it->is_object() ? it->value("type", std::string()) : std::string();
        if (!type.empty() && !ComponentType::Find(type)) {
          dropped.insert(type);
          // erase hands back the following entry, so the iterator is advanced by hand only when
          // nothing was removed.
          it = list.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (node.contains("children")) DropUnknownComponents(node["children"], dropped);
  }
}

nlohmann::json ReadObjects(const std::string& fileMap, const std::string& sceneName) {
  const auto chosen = sceneMaps.find(sceneName);
  const std::string& name = chosen == sceneMaps.end() ? fileMap : chosen->second;
  const std::string path = MapLoader::ObjectsPath(name);
  nlohmann::json document = SceneReader::ReadFile(path);
  std::set<std::string> dropped;
  if (document.contains("objects")) DropUnknownComponents(document["objects"], dropped);
  if (!dropped.empty()) {
    std::string names;
    for (const auto& type : dropped) names += (names.empty() ? "" : ", ") + type;
    Log::Info("map {}: component types not in this build, left out: {}", name, names);
  }
  return document;
}

}  // namespace

// Setting the directory also installs ReadObjects as the reader's source of map objects.
void MapLoader::SetDirectory(std::string directory) {
  mapDirectory = std::move(directory);
  SceneReader::SetMapObjects(ReadObjects);
}

void MapLoader::SetSceneMap(const std::string& sceneName, std::string mapName) {
  // An empty name removes the override, and the scene falls back to the map its own file names.
  if (mapName.empty())
    sceneMaps.erase(sceneName);
  else
    sceneMaps[sceneName] = std::move(mapName);
}

const std::string& MapLoader::directory() { return mapDirectory; }

std::string MapLoader::MapPath(const std::string& name) {
  return (std::filesystem::path(mapDirectory) / (name + ".map")).string();
}

std::string MapLoader::ObjectsPath(const std::string& name) {
  return (std::filesystem::path(mapDirectory) / (name + ".objects.json")).string();
}

}  // namespace engine
