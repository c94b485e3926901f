#pragma once

// The game's database objects laid out as the scenes lay them out, read from scene data, in a data folder of
// the test's own: the connections open working copies of the shipped templates there.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseConnection.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/foundation/GameController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace datascene {

using nlohmann::json;

inline json Connection(const std::string& name, const std::string& databaseTemplate) {
  return {{"name", name},
          {"components",
           {{{"type", "DatabaseConnection"}, {"fields", {{"databaseTemplate", databaseTemplate}}}}}}};
}

inline json Facade(const std::string& slotPath) {
  return {{"type", "AccessDb"},
          {"fields",
           {{"dbManagerStatic", {{"$ref", "Databases/GameData"}}}, {"dbManagerUser", {{"$ref", slotPath}}}}}};
}

// Hub > Data (facade on GameData and SaveSlot1, data manager). With `split`, the data manager and its facade
// sit outside the hub, and the hub's own facade holds SaveSlot2: the two roads a write can take differ.
inline json Layout(bool split = false) {
  json databases = {{"name", "Databases"},
                    {"children", {Connection("GameData", "GameData"), Connection("Slot", "SaveSlot1")}}};
  json data = {{"name", "Data"}, {"components", {Facade("Databases/Slot"), {{"type", "DataManager"}}}}};
  json hub = {{"name", "Hub"}, {"components", {{{"type", "GameController"}}}}};
  if (!split) {
    hub["children"] = {data};
    return {{"objects", {databases, hub}}};
  }
  databases["children"].push_back(Connection("HubSlot", "SaveSlot2"));
  hub["children"] = {{{"name", "HubData"}, {"components", {Facade("Databases/HubSlot")}}}};
  return {{"objects", {databases, data, hub}}};
}

// A test with its own data folder and engine; scene 0 is the title scene, scene 1 a game scene, both built
// from `Layout` unless the test gives its own scene data.
class DataSceneTest : public ::testing::Test {
 protected:
  DataSceneTest() {
    engine::Application::SetDataDirectory(folder.Path().string());
    engine::DatabaseConnection::SetTemplateFolder(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases");
  }

  // Loads build index 0 (title) or 1 (game) and runs one frame, so everything has woken and started.
  void Load(int buildIndex, bool split = false) { Load(buildIndex, Layout(split)); }
  void Load(int buildIndex, const json& document) {
    auto builder = [document](engine::Scene scene) {
      engine::SceneReader::ReadScene(document, scene, "test scene");
    };
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", builder}, {"MainScene1", "", builder}});
    engine::SceneManager::LoadScene(buildIndex);
    engine.RunFrames(1);
  }

  static engine::DatabaseConnection* ConnectionAt(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<engine::DatabaseConnection>() : nullptr;
  }
  static AccessDb* FacadeAt(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<AccessDb>() : nullptr;
  }
  static DataManager* Manager() { return engine::FindObjectOfType<DataManager>(); }

  // Declared first, so it is removed after the engine has closed every file in it.
  datafixture::TempFolder folder;
  engine::Engine engine;
};

}  // namespace datascene
