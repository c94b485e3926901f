#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseConnection.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/Buildings.h"
#include "game/data/tables/Kingdom.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/services/PlayServicesManager.h"

namespace kingdomtest {

// A game scene as the kingdom sees it: the hub with the kingdom on its own object, the controllers
// it reads below it, the two databases (the shipped game data and a working copy of slot 1 in a
// folder of the test's own), and recording stand-ins for the HUD and the games service.
class KingdomScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDataDirectory(folder.Path().string());
    engine::DatabaseConnection::SetTemplateFolder(std::string(THORNVALE_SHARE_DIR) + "/databases");
    engine::SceneManager::SetBuildSettings({
        {"TitleScene", "", [](engine::Scene) {}},
        {"MainScene1", "", [this](engine::Scene) { Build(); }},
    });
    engine::SceneManager::LoadScene(1);
    engine.RunFrames(1);
    hub = Singleton<GameController>::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->kingdomControl && hub->uIC && hub->dM && hub->dBAccess);
    ASSERT_TRUE(database->dbManagerUser->IsOpen() && database->dbManagerStatic->IsOpen());
    data->dbaccess = database;
    texts->DM = data;
    texts->Language = "English";
  }

  // The kingdom row of the slot as it is on disk.
  SQL::Tablas::Kingdom SavedKingdom() const {
    auto rows = database->GetTable<SQL::Tablas::Kingdom>("Kingdom");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? SQL::Tablas::Kingdom{} : rows.front();
  }

  // What the data manager does when it sets the scene up: the rows of the slot, then "StartKingdom".
  void HandOverAndStart() {
    data->k = std::make_shared<SQL::Tablas::Kingdom>(SavedKingdom());
    citizens->citizenData = std::make_shared<std::vector<SQL::Tablas::Playercitizens>>(
        database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"));
    citizens->citizenDataLoaded = true;
    kingdom->StartCoroutine("StartKingdom");
  }

  // A citizen's row as it is on disk.
  SQL::Tablas::Playercitizens SavedCitizen(int id) const {
    for (const auto& row : database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no row " << id;
    return {};
  }

  // The player's text of a key (the English column: the scene runs in English).
  std::string TextOf(const std::string& key) { return data->GetText(key).English; }

  // The HUD calls whose text starts with `prefix`, in order.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : ui->hudCalls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
  std::vector<std::string> Advice() const { return Calls("AdviseToUser("); }
  std::string AdviceOf(const std::string& key) { return "AdviseToUser(" + TextOf(key) + ")"; }

  // A living citizen of the roster.
  CitizenStats* AddCitizen(int id, const std::string& kind, const std::string& personalName = "Wat",
                           int level = 1) {
    auto* citizen = engine::GameObject::Create(personalName)->AddComponent<CitizenStats>();
    citizen->SetId(id);
    citizen->SetKind(kind);
    citizen->SetName(personalName);
    citizen->SetLevel(level);
    citizens->citizenList.emplace_back(citizen);
    return citizen;
  }

  // A placed building in the registry; one that is not a decoration has its entrance.
  BuildingStats* AddBuilding(int kind, bool decoration = false) {
    engine::GameObject* object = engine::GameObject::Create("Building");
    auto* building = object->AddComponent<BuildingStats>();
    building->buldingKind = kind;
    building->isDecoration = decoration;
    if (!decoration) building->entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    buildings->bStatsList.emplace_back(building);
    return building;
  }

  datafixture::TempFolder folder;
  engine::Engine engine;
  GameController* hub = nullptr;
  KingdomController* kingdom = nullptr;
  UIController* ui = nullptr;
  TextManager* texts = nullptr;
  DataManager* data = nullptr;
  AccessDb* database = nullptr;
  CitizenController* citizens = nullptr;
  BuildingController* buildings = nullptr;
  MountController* stable = nullptr;
  ItemController* items = nullptr;
  EnemyController* enemies = nullptr;
  BadgesController* badges = nullptr;
  PlayServicesManager* services = nullptr;

 private:
  // A database connection on an object of its own, its template set before it wakes (and opens).
  static engine::DatabaseConnection* Connection(const std::string& name, const std::string& templateName,
                                                engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetActive(false);
    auto* connection = object->AddComponent<engine::DatabaseConnection>();
    connection->databaseTemplate = templateName;
    object->SetActive(true);
    return connection;
  }

  void Build() {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    kingdom = hubObject->AddComponent<KingdomController>();
    engine::GameObject* controllers = engine::GameObject::Create("Controllers", hubObject->transform());
    database = controllers->AddComponent<AccessDb>();
    database->dbManagerStatic = Connection("GameData", "GameData", controllers->transform());
    database->dbManagerUser = Connection("SaveSlot", "SaveSlot1", controllers->transform());
    data = controllers->AddComponent<DataManager>();
    citizens = controllers->AddComponent<CitizenController>();
    buildings = controllers->AddComponent<BuildingController>();
    stable = controllers->AddComponent<MountController>();
    items = controllers->AddComponent<ItemController>();
    enemies = controllers->AddComponent<EnemyController>();
    badges = controllers->AddComponent<BadgesController>();
    engine::GameObject* interface = engine::GameObject::Create("UI", controllers->transform());
    ui = interface->AddComponent<UIController>();
    texts = interface->AddComponent<TextManager>();
    services = engine::GameObject::Create("Services")->AddComponent<PlayServicesManager>();
    hubObject->AddComponent<GameController>();
  }
};

}  // namespace kingdomtest
