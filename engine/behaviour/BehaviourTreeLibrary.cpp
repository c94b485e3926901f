/*
 * Keeps one process-wide store of parsed tree files, and the class's static functions forward to
 * it. The store is given BehaviourTreeReader as its way to read a file.
 */
#include "engine/behaviour/BehaviourTreeLibrary.h"

#include "engine/behaviour/BehaviourTreeReader.h"
#include "engine/core/ShippedContent.h"

namespace engine {

namespace {

ShippedContent<BehaviourTreeDefinition>& files() {
  // Created on first use, so callers during static initialisation find it ready.
  static ShippedContent<BehaviourTreeDefinition> instance(
      "behaviour", "behaviour tree",
      [](const std::string& path) -> ShippedContent<BehaviourTreeDefinition>::Read {
        // Problems travel with the tree, which is null if there are any.
        auto result = BehaviourTreeReader::ReadFile(path);
        return {std::move(result.tree), std::move(result.problems)};
      });
  return instance;
}

}  // namespace

void BehaviourTreeLibrary::SetFolder(std::string folder) { files().SetFolder(std::move(folder)); }
std::string BehaviourTreeLibrary::Folder() { return files().Folder(); }
std::shared_ptr<const BehaviourTreeDefinition> BehaviourTreeLibrary::Load(const std::string& file) {
  return files().Load(file);
}
void BehaviourTreeLibrary::Clear() { files().Clear(); }

}  // namespace engine
