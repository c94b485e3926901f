#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// One load of a scene: its identity and its root objects in order. Scene handles share it, so a
// handle to an unloaded scene still knows its name.
class SceneRecord : public std::enable_shared_from_this<SceneRecord> {
 public:
  std::string name;
  std::string path;
  int buildIndex = -1;
  int handle = 0;
  bool loaded = false;
  bool unloading = false;
  std::vector<GameObject*> roots;
};

}  // namespace engine
