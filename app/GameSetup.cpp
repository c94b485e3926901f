/*
 * Turns one folder path into the global state the engine loads from. The scene list is parsed
 * first, each scene's map being registered on the way, and the list and the folders are handed
 * over once every entry has been read. Exceptions stop here and become a logged error and false.
 */
#include "app/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/MapLoader.h"

std::string GameSetup::DefaultShareDirectory() {
  // A variable that is set but empty counts as unset, so the path built in is used.
  if (const char* fromEnvironment = std::getenv("THORNVALE_SHARE_DIR"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return THORNVALE_SHARE_DIR;
}

bool GameSetup::Configure(const std::string& shareDirectory) {
  const std::filesystem::path scenes = std::filesystem::path(shareDirectory) / "scenes";
  const std::filesystem::path settingsFile = scenes / "build-settings.json";
  try {
    const nlohmann::json settings = engine::SceneReader::ReadFile(settingsFile.string());
    std::vector<engine::BuildScene> list;
    // `at` throws on a missing key and `get` on a value of the wrong type, so one malformed entry
    // ends in the catch below before the scene list or any folder is set.
    for (const auto& entry : settings.at("scenes")) {
      // Scene files are relative to the scenes folder: "title.json" becomes
      // "<share>/scenes/title.json".
      list.push_back(
          {entry.at("name").get<std::string>(), (scenes / entry.at("file").get<std::string>()).string(), {}});
      // "map" is optional; a scene without it is registered with an empty map name.
      engine::MapLoader::SetSceneMap(entry.at("name").get<std::string>(), entry.value("map", std::string()));
    }
    engine::SceneManager::SetBuildSettings(std::move(list));
    engine::DatabaseConnection::SetTemplateFolder(std::filesystem::path(shareDirectory) / "databases");
    engine::UiLayout::SetFolder((std::filesystem::path(shareDirectory) / "ui").string());
    engine::BehaviourTreeLibrary::SetFolder((std::filesystem::path(shareDirectory) / "behaviour").string());
    engine::ModelCatalogue::SetFolder((std::filesystem::path(shareDirectory) / "models").string());
    engine::MapLoader::SetDirectory((std::filesystem::path(shareDirectory) / "maps").string());
    engine::AnimatorControllerLibrary::SetFolder(
        (std::filesystem::path(shareDirectory) / "animation").string());
    engine::AssetStore::SetShareDirectory(shareDirectory);
    engine::AudioSystem::SetClipFolder((std::filesystem::path(shareDirectory) / "audio").string());
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error("thornvale: cannot read the scene list {}: {}", settingsFile.string(), error.what());
    return false;
  }
}
