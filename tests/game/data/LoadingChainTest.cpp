// The loading of a saved game in a game scene: the slot read once, the rows handed over, the loaders one
// after the other on the bus, the welcome panel completed at the end.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseConnection.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/combat/SpellController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/FPS_Stabilizer.h"
#include "game/kingdom/GameOptions.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::vector<std::string> Keys = {"FinishLoadingBuildings",       "FinishLoadingCitizens",
                                       "FinishLoadingEvents",          "FinishedLoadingGearItems",
                                       "FinishedLoadingPlayerOptions", "FinishedLoadingEnemies",
                                       "FinishedSpells"};

json Connection(const std::string& name, const std::string& databaseTemplate) {
  return {{"name", name},
          {"components",
           {{{"type", "DatabaseConnection"}, {"fields", {{"databaseTemplate", databaseTemplate}}}}}}};
}

// A game scene with every controller the loading hands rows to or calls, the slot templates and the bus.
json GameScene() {
  json slots = {{"name", "SaveSlots"},
                {"components",
                 {{{"type", "DB_Selector"},
                   {"fields",
                    {{"databaseFile1", "SaveSlot1"},
                     {"databaseFile2", "SaveSlot2"},
                     {"databaseFile3", "SaveSlot3"},
                     {"databaseFile4", "SaveSlot4"}}}}}}};
  json data = {{"name", "Data"},
               {"components",
                {{{"type", "AccessDb"},
                  {"fields",
                   {{"dbManagerStatic", {{"$ref", "Hub/Data/GameData"}}},
                    {"dbManagerUser", {{"$ref", "Hub/Data/SaveSlot"}}}}}},
                 {{"type", "DataManager"}}}},
               {"children", {Connection("GameData", "GameData"), Connection("SaveSlot", "SaveSlot1")}}};
  json controllers = {{"name", "Controllers"}, {"components", json::array()}};
  for (const char* type : {"CitizenController", "BuildingController", "MountController", "InGameEventManager",
                           "EnemyController", "SpellController", "ItemController"})
    controllers["components"].push_back({{"type", type}});
  json canvas = {{"name", "MainCanvas"},
                {"components",
                 {{{"type", "UIController"}, {"fields", {{"Tutorial_1", {{"$ref", "Hub/MainCanvas/Tutorial/Tutorial_1"}}}}}},
                  {{"type", "TextManager"}}}},
                {"children", {{{"name", "Tutorial"}, {"active", false}, {"children", {{{"name", "Tutorial_1"}}}}}}}};
  json hub = {{"name", "Hub"},
              {"components",
               {{{"type", "GameController"}},
                {{"type", "KingdomController"}},
                {{"type", "GameOptions"}},
                {{"type", "EventManager"}},
                {{"type", "FPS_Stabilizer"}, {"enabled", false}}}},
              {"children", {data, controllers, canvas}}};
  return {{"objects", {slots, hub}}};
}

class LoadingChain : public ::testing::Test {
 protected:
  LoadingChain() {
    engine::Application::SetDataDirectory(folder.Path().string());
    engine::DatabaseConnection::SetTemplateFolder(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases");
    const json document = GameScene();
    auto builder = [document](engine::Scene scene) { engine::SceneReader::ReadScene(document, scene, "test"); };
    // The title scene is left empty: its data manager would check the slots.
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", [](engine::Scene) {}}, {"MainScene1", "", builder}});
  }

  // Slot `index`'s working file, made from the shipped template and changed by `sql` before the scene
  // opens it.
  void PrepareSlot(int index, const std::string& sql) {
    const auto file = folder.Path() / ("SaveSlot" + std::to_string(index + 1) + ".bytes");
    std::filesystem::copy_file(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases" /
                                   ("SaveSlot" + std::to_string(index + 1) + ".sqlite"),
                               file, std::filesystem::copy_options::overwrite_existing);
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(sql);
  }

  // Loads the game scene and runs until everything has started: the data manager has read the slot and
  // handed it over.
  void Enter() {
    engine::SceneManager::LoadScene(1);
    engine.RunFrames(2);
    hub = Singleton<GameController>::Instance();
    ASSERT_NE(hub, nullptr);
    data = hub->dM.get();
    ASSERT_NE(data, nullptr);
  }

  bool Complete() const { return data->AwaitedKey().empty(); }
  FPS_Stabilizer* Guard() const { return hub->GetComponent<FPS_Stabilizer>(); }

  datafixture::TempFolder folder;
  engine::Engine engine;
  GameController* hub = nullptr;
  DataManager* data = nullptr;
};

// The whole loading of the shipped slot: keys in order, the last four inside one dispatch, the frame-rate
// guard off until the end, each step heard once, and a second visit of the scene loading anew.
TEST_F(LoadingChain, RunsItsStepsInOrderOnceEachAndAgainInTheNextGameScene) {
  engine::LogCapture log;
  Enter();
  std::map<std::string, int> frameOf;
  std::optional<bool> completeWhenOptionsReturned;
  std::vector<EventManager::Listener> recorders;
  int frames = 0;
  for (const std::string& key : Keys) {
    recorders.push_back(EventManager::MakeListener([&, key] {
      frameOf.emplace(key, frames);
      if (key == "FinishedLoadingPlayerOptions") completeWhenOptionsReturned = Complete();
    }));
    EventManager::StartListening(key, recorders.back());
  }
  while (!Complete() && frames < 300) {
    ASSERT_FALSE(Guard()->enabled()) << "the frame-rate guard is on before the end, at " << data->AwaitedKey();
    engine.RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(Complete()) << "still waiting for " << data->AwaitedKey() << "\n" << log.Text();
  EXPECT_TRUE(Guard()->enabled());
  // The waits: a second before the buildings, a second before the items.
  EXPECT_GE(frames, 60);
  // The keys as they were raised (the bus says so before it dispatches).
  std::vector<std::string> raised;
  for (const auto& line : log.lines())
    for (const std::string& key : Keys)
      if (line.text.rfind("bus: " + key + " ", 0) == 0) raised.push_back(key);
  EXPECT_EQ(raised, Keys);
  // The last four in the frame of the items' end, nested: the options' raise returned with the loading
  // already complete.
  for (const char* key : {"FinishedLoadingPlayerOptions", "FinishedLoadingEnemies", "FinishedSpells"})
    EXPECT_EQ(frameOf[key], frameOf["FinishedLoadingGearItems"]) << key;
  EXPECT_GT(frameOf["FinishedLoadingGearItems"], frameOf["FinishLoadingEvents"]);
  EXPECT_EQ(completeWhenOptionsReturned, true);

  // Each step unsubscribed itself: the keys raised again reach only the test's recorders.
  for (const auto& [key, listener] : data->StepListeners()) {
    const auto& listeners = EventManager::eventManager->eventDictionary[key];
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), *listener), 0) << key;
  }
  // A step that ran again would wait for its next key.
  EventManager::TriggerEvent("FinishLoadingBuildings");
  engine.RunSeconds(5);
  EXPECT_TRUE(Complete()) << "a key raised after the end started " << data->AwaitedKey();

  // Back to the title and into a game scene: a new data manager loads the game again.
  const DataManager* first = data;
  engine::SceneManager::LoadScene(0);
  engine.RunFrames(1);
  Enter();
  EXPECT_NE(data, first);
  EXPECT_FALSE(Guard()->enabled());
  EXPECT_TRUE(engine.RunUntil([this] { return Complete(); }, 300)) << "waiting for " << data->AwaitedKey();
}

// The rows handed over are the data manager's own objects; a slot short of a mount row is completed first.
TEST_F(LoadingChain, HandsOverTheSameListsWithTheMountRowsCompleted) {
  PrepareSlot(0, "DELETE FROM PlayerMounts WHERE rowid = (SELECT max(rowid) FROM PlayerMounts)");
  engine::LogCapture log;
  Enter();
  ASSERT_EQ(data->mlist->size(), 20u) << log.Text();
  EXPECT_EQ(hub->mountControl->db_mounts.get(), data->mlist.get());
  EXPECT_EQ(hub->citizControl->citizenData.get(), data->clist.get());
  EXPECT_EQ(hub->citizControl->citizenRecords.get(), data->crlist.get());
  EXPECT_TRUE(hub->citizControl->citizenDataLoaded);
  EXPECT_EQ(hub->spellController->SpellBookData.get(), data->spellData.get());
  EXPECT_EQ(hub->gameOptions->options.get(), data->playerOptions.get());
  EXPECT_EQ(data->k.get(), data->kngdm.get());
  EXPECT_EQ(data->clist->size(), 2u);
  EXPECT_FALSE(data->spellData->empty());
  SQLite::Database slot((folder.Path() / "SaveSlot1.bytes").string(), SQLite::OPEN_READONLY);
  EXPECT_EQ(slot.execAndGet("SELECT count(*) FROM PlayerMounts").getInt(), 20);
}

// Which slot the scene opens, by the preference the title scene left.
TEST_F(LoadingChain, OpensTheSlotTheTitleSceneChose) {
  struct Case {
    std::optional<int> chosen;
    std::string opened;
  };
  for (const Case& c : {Case{std::nullopt, "SaveSlot1"}, Case{2, "SaveSlot3"}, Case{3, "SaveSlot4"}}) {
    engine::PlayerPrefs::DeleteAll();
    if (c.chosen) engine::PlayerPrefs::SetInt("CurrentSavedPlay", *c.chosen);
    Enter();
    EXPECT_EQ(data->GetDBName(), c.opened);
    EXPECT_TRUE(data->kngdm) << c.opened;
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
  }
  engine::PlayerPrefs::DeleteAll();
}

// A failed read ends the reads, and the loading still starts with what was read; so does a slot index
// without a template.
TEST_F(LoadingChain, AFailedReadIsLoggedAndTheLoadingGoesOnWithWhatWasRead) {
  PrepareSlot(0, "DROP TABLE Objectives");
  engine::LogCapture log;
  Enter();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error en la query: SELECT * FROM Objectives")) << log.Text();
  EXPECT_EQ(data->clist->size(), 2u);
  EXPECT_TRUE(data->ew);
  EXPECT_TRUE(data->rewards.empty());
  EXPECT_TRUE(data->k_events.empty());
  EXPECT_TRUE(data->itemsDB.empty());
  EXPECT_TRUE(data->spellData->empty());
  EXPECT_EQ(hub->citizControl->citizenData.get(), data->clist.get());
  EXPECT_TRUE(engine.RunUntil([this] { return data->AwaitedKey() != "FinishLoadingBuildings"; }, 300))
      << "the first step did not run";

  engine::SceneManager::LoadScene(0);
  engine.RunFrames(1);
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", 9);
  log.Clear();
  Enter();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save slot 9 (no template) does not open")) << log.Text();
  EXPECT_FALSE(data->kngdm);
  // The first step runs and stops: there is no slot to read the buildings from.
  engine.RunSeconds(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the largest building id is not read")) << log.Text();
  engine::PlayerPrefs::DeleteAll();
}

// The first step goes on once the list holds the slot's largest building Id, wherever it stands, and at
// once when there is no building to place.
TEST_F(LoadingChain, TheBuildingsLoadWhateverTheOrderOfTheirRows) {
  const char* const cases[] = {
      // The largest Id is not the last row read.
      "INSERT INTO Playerbuildings (Id, Buildingkind, Level) VALUES (7, 4, 1);"
      "INSERT INTO Playerbuildings (Id, Buildingkind, Level) VALUES (3, 4, 1);",
      // No row at all.
      "DELETE FROM Playerbuildings;",
  };
  for (const char* sql : cases) {
    PrepareSlot(0, sql);
    Enter();
    EXPECT_TRUE(engine.RunUntil([this] { return Complete(); }, 300))
        << sql << ": still waiting for " << data->AwaitedKey();
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
  }
}

// A new game shows its tutorial; a continued one has none once the items are loading.
TEST_F(LoadingChain, ANewGameKeepsTheTutorialAndAContinuedOneDestroysIt) {
  for (const bool newGame : {true, false}) {
    PrepareSlot(0, std::string("UPDATE Kingdom SET NewGame = ") + (newGame ? "1" : "0"));
    Enter();
    ASSERT_TRUE(engine.RunUntil([this] { return Complete(); }, 300)) << "waiting for " << data->AwaitedKey();
    engine::GameObject* root = engine::GameObject::Find("Hub/MainCanvas/Tutorial");
    if (newGame) {
      ASSERT_NE(root, nullptr);
      EXPECT_TRUE(root->activeSelf());
    } else {
      EXPECT_EQ(root, nullptr);
    }
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
  }
}

// A loading stuck at a key says so once, after a minute of game time.
TEST_F(LoadingChain, AStalledLoadingNamesTheKeyItWaitsForOnce) {
  Enter();
  // An item controller that was never enabled leaves the loader empty: the loading stops at the items.
  engine::Object::Destroy(hub->itemController.get());
  engine::LogCapture log;
  engine.RunSeconds(DataManager::StalledLoadingLogSeconds + 30);
  EXPECT_EQ(data->AwaitedKey(), "FinishedLoadingGearItems");
  const auto stalled = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
    return line.text.find("still waiting for \"FinishedLoadingGearItems\"") != std::string::npos;
  });
  EXPECT_EQ(stalled, 1) << log.Text();
  EXPECT_FALSE(Guard()->enabled());
}

}  // namespace
