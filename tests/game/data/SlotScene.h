#pragma once

// The title scene as the game ships it, in a data folder of the test's own, and slot files written the way
// older versions of the game left them.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/ui/UiLayout.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/interface/UI_SC0_Menu.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace slotscene {

using nlohmann::json;

inline std::filesystem::path Shipped(const std::string& name) {
  return std::filesystem::path(THORNVALE_SHARE_DIR) / name;
}

// Every table of a database file, its schema and its rows in stored order, as text: two files with the
// same dump hold the same slot.
inline std::string Dump(const std::filesystem::path& file) {
  SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
  std::string out;
  SQLite::Statement tables(db, "SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name");
  while (tables.executeStep()) {
    const std::string table = tables.getColumn(0).getString();
    out += tables.getColumn(1).getString() + "\n";
    SQLite::Statement rows(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
    while (rows.executeStep()) {
      for (int i = 0; i < rows.getColumnCount(); ++i) {
        const auto column = rows.getColumn(i);
        out += column.isNull() ? std::string("NULL") : column.getString();
        out += i + 1 < rows.getColumnCount() ? "|" : "\n";
      }
    }
  }
  return out;
}

// Runs `sql` on a database file (no working copy, no connection of the game).
inline void Exec(const std::filesystem::path& file, const std::string& sql) {
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
  db.exec(sql);
}

inline int Count(const std::filesystem::path& file, const std::string& query) {
  SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
  return db.execAndGet(query).getInt();
}

inline std::vector<std::string> Columns(const std::filesystem::path& file, const std::string& table) {
  SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
  SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
  info.bind(1, table);
  std::vector<std::string> names;
  while (info.executeStep()) {
    names.push_back(info.getColumn(0).getString());
  }
  return names;
}

// What an early version of the game left in a slot: the kingdom without storage, siege weapons, map,
// new-game flag, castle level and faith; citizens without the dead flag and the mount; buildings without
// levels; no lifetime records, owned items, offers or commands; six mounts; objectives 1 to 20.
inline const char* const FirstRelease = R"(
    ALTER TABLE Kingdom DROP COLUMN Storage;
    ALTER TABLE Kingdom DROP COLUMN Catapult;
    ALTER TABLE Kingdom DROP COLUMN Ballista;
    ALTER TABLE Kingdom DROP COLUMN Trebuchet;
    ALTER TABLE Kingdom DROP COLUMN Cannon;
    ALTER TABLE Kingdom DROP COLUMN MagicPillar;
    ALTER TABLE Kingdom DROP COLUMN Map;
    ALTER TABLE Kingdom DROP COLUMN NewGame;
    ALTER TABLE Kingdom DROP COLUMN CastleLevel;
    ALTER TABLE Kingdom DROP COLUMN Faith;
    ALTER TABLE Playercitizens DROP COLUMN Dead;
    ALTER TABLE Playercitizens DROP COLUMN Mount;
    ALTER TABLE Playerbuildings DROP COLUMN Level;
    DROP TABLE PlayerCitizenRecord;
    DROP TABLE PlayerItems;
    DROP TABLE SpecialOffers;
    DROP TABLE CitizenCommands;
    DELETE FROM PlayerMounts WHERE rowid > 6;
)";

// A slot that is being played: a named kingdom past its first days, with a third citizen.
inline const char* const RunningGame = R"(
    UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, Food = 480, DefeatedEnemies = 12, NewGame = 0, Map = 2;
    INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP) VALUES (3, 'Brom', 4, 'Human', 'Miner', 20, 20);
    INSERT INTO PlayerCitizenRecord (Id) VALUES (3);
    UPDATE EnemyWaves SET WaveNum = 7;
)";

// A test with its own data folder and engine.
class SlotSceneTest : public ::testing::Test {
 protected:
  SlotSceneTest() {
    engine::Application::SetDataDirectory(folder.Path().string());
    engine::DatabaseConnection::SetTemplateFolder(Shipped("databases"));
    engine::UiLayout::SetFolder(Shipped("ui").string());
  }

  // The shipped title scene without its stand-in, which would leave for the first map after a second.
  static json TitleDocument() {
    json document = engine::SceneReader::ReadFile(Shipped("scenes/TitleScene.json").string());
    auto& objects = document["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if ((*it)["name"] == "SceneFlow") {
        objects.erase(it);
        break;
      }
    }
    return document;
  }

  // The same objects laid out as a game scene: the data manager and its facade under the hub.
  static json GameDocument() {
    json document = TitleDocument();
    json hub = {{"name", "Hub"}, {"components", {{{"type", "GameController"}}}}, {"children", json::array()}};
    auto& objects = document["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if ((*it)["name"] == "Data") {
        hub["children"].push_back(*it);
        objects.erase(it);
        break;
      }
    }
    objects.push_back(hub);
    return document;
  }

  // Lists `document` as both the title scene (build index 0) and the first map (1), loads the one at
  // `buildIndex` and runs one frame.
  void Load(const json& document = TitleDocument(), int buildIndex = 0) {
    auto builder = [document](engine::Scene scene) {
      engine::SceneReader::ReadScene(document, scene, "test scene");
    };
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", builder}, {"MainScene1", "", builder}});
    engine::SceneManager::LoadScene(buildIndex);
    engine.RunFrames(1);
  }

  // Frames until the slot check has shown the new-game button (at most 20 s of game time).
  bool RunCheck() {
    engine::GameObject* button =
        engine::GameObject::Find("TitleCanvas")->transform()->Find("NewGameButton")->gameObject();
    return engine.RunUntil([button] { return button->activeSelf(); }, 600);
  }

  // Loads the title scene with its slot check stopped, so the test points the slot connection itself.
  void LoadQuiet() {
    Load();
    // The scene is in at the end of the first frame and starts in the second.
    engine.RunFrames(1);
    Manager()->StopAllCoroutines();
  }
  // Points the data manager's save-slot connection at slot `index` and opens it.
  static engine::DatabaseConnection& OpenSlot(int index) {
    engine::DatabaseConnection& slot = SlotConnection();
    slot.Close();
    slot.Release();
    slot.databaseTemplate = "SaveSlot" + std::to_string(index + 1);
    EXPECT_TRUE(slot.Open()) << index;
    return slot;
  }

  static DataManager* Manager() { return engine::FindObjectOfType<DataManager>(); }
  static UI_SC0_Menu* Menu() { return engine::FindObjectOfType<UI_SC0_Menu>(); }
  static bool Shown(const char* control) {
    return engine::GameObject::Find("TitleCanvas")->transform()->Find(control)->gameObject()->activeSelf();
  }
  // The save-slot connection of the scene's facade.
  static engine::DatabaseConnection& SlotConnection() {
    return *engine::FindObjectOfType<AccessDb>()->dbManagerUser;
  }

  // The working file of slot 0 to 3.
  std::filesystem::path SlotFile(int index) const {
    return folder / ("SaveSlot" + std::to_string(index + 1) + ".bytes");
  }
  // Slot `index` as a copy of its shipped template with `sql` run on it, as if an earlier run had left it.
  std::filesystem::path MakeSlot(int index, const std::string& sql = {}) {
    // Never under an open connection: its log would be played back onto the new file.
    if (auto* facade = engine::FindObjectOfType<AccessDb>(); facade && facade->dbManagerUser) {
      facade->dbManagerUser->Close();
    }
    const auto file = SlotFile(index);
    for (const char* companion : {"-wal", "-shm"}) {
      std::filesystem::remove(file.string() + companion);
    }
    std::filesystem::copy_file(Shipped("databases/SaveSlot" + std::to_string(index + 1) + ".sqlite"), file,
                               std::filesystem::copy_options::overwrite_existing);
    if (!sql.empty()) {
      Exec(file, sql);
    }
    return file;
  }

  // Declared first, so it is removed after the engine has closed every file in it.
  datafixture::TempFolder folder;
  engine::Engine engine;
};

}  // namespace slotscene
