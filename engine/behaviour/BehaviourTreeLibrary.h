#pragma once

#include <memory>
#include <string>

#include "engine/behaviour/BehaviourTreeDefinition.h"

namespace engine {

// The parsed tree files, one immutable definition per file, shared by every tree that names it. A file
// is read once; a missing or broken file is logged once, with every problem, and gives no tree.
class BehaviourTreeLibrary {
 public:
  // Where the shipped trees are (the share folder's behaviour/); names are resolved against it.
  static void SetFolder(std::string folder);
  static std::string Folder();
  // The definition for `file` ("CitizenWork.json", or a path), or nullptr.
  static std::shared_ptr<const BehaviourTreeDefinition> Load(const std::string& file);
  // Forgets every definition read (tests; trees already built keep theirs).
  static void Clear();
};

}  // namespace engine
