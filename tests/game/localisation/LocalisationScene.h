#pragma once

// A title scene or a game scene with the real databases (working copies of the shipped templates in a
// data folder of the test's own), a data manager, and a UI: the shipped title menu layout, or a layout
// the test writes. The test plays the part of the slot check and the loading chain: it hands the data
// manager its options row when it wants the text manager to choose.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiLayout.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/localisation/TextManager.h"

namespace localisation {

using nlohmann::json;

inline json Connection(const std::string& name, const std::string& databaseTemplate) {
  return {{"name", name},
          {"components",
           {{{"type", "DatabaseConnection"}, {"fields", {{"databaseTemplate", databaseTemplate}}}}}}};
}

inline json Facade() {
  return {{"type", "AccessDb"},
          {"fields",
           {{"dbManagerStatic", {{"$ref", "Databases/GameData"}}},
            {"dbManagerUser", {{"$ref", "Databases/Slot"}}}}}};
}

class LocalisationTest : public ::testing::Test {
 protected:
  LocalisationTest() {
    engine::Application::SetDataDirectory(folder.Path().string());
    engine::DatabaseConnection::SetTemplateFolder(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases");
    engine::UiLayout::SetFolder((std::filesystem::path(THORNVALE_SHARE_DIR) / "ui").string());
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  }
  ~LocalisationTest() override { engine::Application::ClearSystemLanguageOverride(); }

  // The title scene: the databases, the data manager on its facade's object, and `ui` (by default the
  // shipped title menu, placed as the title scene places it).
  void LoadTitle(json ui = {{"layout", "TitleMenu.json"}}) {
    json databases = {{"name", "Databases"},
                      {"children", {Connection("GameData", "GameData"), Connection("Slot", "SaveSlot1")}}};
    json data = {{"name", "Data"}, {"components", {Facade(), {{"type", "DataManager"}}}}};
    Load(0, {{"objects", {databases, data, ui}}});
  }

  // A game scene: `hub` is the hub's object node (GameController, the UI controller and the text
  // manager below it); the databases and the data manager are added under it.
  void LoadGame(json hub) {
    json databases = {{"name", "Databases"},
                      {"children", {Connection("GameData", "GameData"), Connection("Slot", "SaveSlot1")}}};
    hub["children"].push_back({{"name", "Data"}, {"components", {Facade(), {{"type", "DataManager"}}}}});
    Load(1, {{"objects", {databases, hub}}});
  }

  // The slot's options row holds `language`, and the data manager now holds the row (as the slot
  // check or the loading chain hands it over).
  void GiveOptionsRow(const std::string& language) {
    auto rows = data->dbaccess->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions");
    ASSERT_FALSE(rows.empty());
    rows.front().Language = language;
    data->dbaccess->UpdateData(rows.front());
    data->playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(rows.front());
  }

  // The Language column of the slot's options row, as stored.
  std::string StoredLanguage() const {
    return data->dbaccess->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions").at(0).Language;
  }

  // Gives the key's row these texts in the test's copy of the game data, so expectations do not hang
  // on the shipped wording.
  void SetTexts(const std::string& key, const std::string& english, const std::string& spanish,
                const std::string& portuguese, const std::string& french, const std::string& italian) {
    const int changed = data->dbaccess->dbManagerStatic->Execute(
        "UPDATE Language SET English=?, Spanish=?, Portuguese=?, French=?, Italian=? WHERE Id=?", english,
        spanish, portuguese, french, italian, key);
    ASSERT_EQ(changed, 1) << key;
  }

  static engine::GameObject* Node(const std::string& path) { return engine::GameObject::Find(path); }
  template <class T>
  static T* At(const std::string& path) {
    engine::GameObject* node = Node(path);
    return node ? node->GetComponent<T>() : nullptr;
  }
  std::string Dump(const std::string& path) const { return engine::UiDump::Write(Node(path)); }

  // Declared first, so it goes after the engine has closed every file in it.
  datafixture::TempFolder folder;
  engine::Engine engine;
  DataManager* data = nullptr;
  TextManager* texts = nullptr;

 private:
  void Load(int buildIndex, const json& document) {
    auto builder = [document](engine::Scene scene) {
      engine::SceneReader::ReadScene(document, scene, "test scene");
    };
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", builder}, {"MainScene1", "", builder}});
    engine::SceneManager::LoadScene(buildIndex);
    engine.RunFrames(1);
    data = engine::FindObjectOfType<DataManager>();
    ASSERT_NE(data, nullptr);
    // The loading chain sets the data manager's facade; here the test does.
    data->dbaccess = data->GetComponent<AccessDb>();
    texts = engine::FindObjectOfType<TextManager>();
  }
};

}  // namespace localisation
