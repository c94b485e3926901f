/*
 * Places a copy of a layout file's tree under this node when the component wakes. Folder picks the
 * first source that gives a name: the folder set by code, the environment variable, the active
 * scene's place, then plain "ui".
 */
#include "engine/ui/UiLayout.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"

namespace engine {

THORNVALE_COMPONENT(UiLayout, layout);

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

void UiLayout::SetFolder(std::string folder) {
  // The reader gets the folder first, because the next line moves the string away.
  SceneReader::SetLayoutFolder(folder);
  FolderOverride() = std::move(folder);
}

std::string UiLayout::Folder() {
  if (!FolderOverride().empty()) return FolderOverride();
  if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share && *share)
    return (std::filesystem::path(share) / "ui").string();
  const Scene active = SceneManager::GetActiveScene();
  // Two levels up from the scene file: data/scenes/Main.json gives data/ui.
  if (active.IsValid() && !active.path().empty())
    return (std::filesystem::path(active.path()).parent_path().parent_path() / "ui").string();
  return "ui";
}

void UiLayout::Awake() {
  // A root already set means the layout is in place, so no second copy is made.
  if (layout.empty() || root) return;
  const std::string path = (std::filesystem::path(Folder()) / layout).string();
  GameObject* original = SceneReader::LoadTemplate(path);
  if (!original) {
    Log::Error("UiLayout on '{}': the layout '{}' could not be placed", name(), path);
    return;
  }
  root = Instantiate(original, transform());
  // The copy takes the template's name, whatever Instantiate called it.
  root->SetName(original->name());
}

}  // namespace engine
