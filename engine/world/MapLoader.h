#pragma once

#include <string>

namespace engine {

// Where the game finds its compiled maps (the share folder's maps/), and the scene load's side of
// them: a scene file that names a map ("map": "Valley") gets the map's objects read into it first,
// so the scene's references can point into them.
class MapLoader {
 public:
  static void SetDirectory(std::string directory);
  // The map a game scene loads instead of the one its file names: the four game scenes share one
  // file, and their build-settings entries say which map each plays on.
  static void SetSceneMap(const std::string& sceneName, std::string mapName);
  static const std::string& directory();
  static std::string MapPath(const std::string& name);
  static std::string ObjectsPath(const std::string& name);
};

}  // namespace engine
