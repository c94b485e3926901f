#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"

namespace engine {

// The animator controller files, one immutable definition per file, shared by every animator that
// names it; a missing or broken file is logged once and gives none.
class AnimatorControllerLibrary {
 public:
  // Where the shipped controllers are (the share folder's animation/).
  static void SetFolder(std::string folder);
  static std::string Folder();
  static std::shared_ptr<const AnimatorController> Load(const std::string& file);
  static void Clear();
};

}  // namespace engine
