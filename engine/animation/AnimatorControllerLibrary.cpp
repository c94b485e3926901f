/*
 * Serves controllers by file name from one store held for the whole process, to which the static
 * methods hand their calls.
 */
#include "engine/animation/AnimatorControllerLibrary.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/ShippedContent.h"

namespace engine {

namespace {

ShippedContent<AnimatorController>& files() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static ShippedContent<AnimatorController> instance(
      "animation", "animator controller",
      [](const std::string& path) -> ShippedContent<AnimatorController>::Read {
        // The reader leaves the controller empty whenever it reports problems, so the two never
        // carry a half-read file together.
        auto result = AnimatorControllerReader::ReadFile(path);
        return {std::move(result.controller), std::move(result.problems)};
      });
  return instance;
}

}  // namespace

void AnimatorControllerLibrary::SetFolder(std::string folder) { files().SetFolder(std::move(folder)); }
std::string AnimatorControllerLibrary::Folder() { return files().Folder(); }
std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(const std::string& file) {
  return files().Load(file);
}
void AnimatorControllerLibrary::Clear() { files().Clear(); }

}  // namespace engine
