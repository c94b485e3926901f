#include "DataScene.h"

#include "engine/core/LogCapture.h"
#include "engine/data/DatabaseError.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace SQL::Tablas;
using datascene::DataSceneTest;

class DataManagerTest : public DataSceneTest {
 protected:
  // A game scene: the data manager and the hub share the facade on Hub/Data.
  void LoadGame() {
    Load(1);
    manager = Manager();
    ASSERT_NE(manager, nullptr);
    facade = FacadeAt("Hub/Data");
    ASSERT_NE(facade, nullptr);
    ASSERT_EQ(Singleton<GameController>::Instance()->dBAccess.get(), facade);
    // The loading chain sets the data manager's facade; here the test does.
    manager->dbaccess = facade;
  }

  DataManager* manager = nullptr;
  AccessDb* facade = nullptr;
};

TEST_F(DataManagerTest, NewIdsAreReadFromTheDatabaseAtInsertTime) {
  LoadGame();
  // The slot starts without items: the first one gained is Id 1.
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems") + 1, 1);
  manager->InsertPlayerItem(PlayerItems{manager->GetMaxIDItem("PlayerItems") + 1, 10, 0});
  manager->InsertPlayerItem(PlayerItems{2, 11, 0});
  manager->InsertPlayerItem(PlayerItems{7, 12, 0});
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems") + 1, 8);
  // An id freed by a deletion comes back only when it was the largest.
  manager->DeleteItem(PlayerItems{2, 0, 0});
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems") + 1, 8);
  manager->DeleteItem(PlayerItems{7, 0, 0});
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems") + 1, 2);

  // The template's citizens are 1 (the King) and 2; its building rows 0 and 1.
  EXPECT_EQ(manager->GetMaxIDCitizen("Playercitizens"), 2);
  EXPECT_EQ(manager->GetMaxIDBuilding("Playerbuildings"), 1);
}

TEST_F(DataManagerTest, LargestIdFailuresRaiseExceptForItems) {
  LoadGame();
  facade->ResetTable("Playercitizens");
  engine::LogCapture log;
  for (const std::string table : {"Nowhere", "playeritems", "PlayerItems; DROP TABLE Kingdom"}) {
    EXPECT_EQ(manager->GetMaxIDItem(table), 0) << table;
    EXPECT_THROW(manager->GetMaxIDBuilding(table), engine::DatabaseError) << table;
    EXPECT_THROW(manager->GetMaxIDCitizen(table), engine::DatabaseError) << table;
  }
  // Items report a failure as "none yet", but the log keeps it.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_EQ(facade->GetTable<Kingdom>("Kingdom").size(), 1u);
  // An empty table is no failure for items; for citizens and buildings it is.
  EXPECT_THROW(manager->GetMaxIDCitizen("Playercitizens"), std::out_of_range);
  facade->ResetTable("Playerbuildings");
  EXPECT_THROW(manager->GetMaxIDBuilding("Playerbuildings"), std::out_of_range);
  log.Clear();
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DataManagerTest, TextLookupsKeepTheLastRowFound) {
  LoadGame();
  EXPECT_EQ(manager->GetText("YES").English, "Yes");
  EXPECT_THROW(manager->GetText("NO_SUCH_KEY"), std::out_of_range);
  EXPECT_THROW(manager->GetText("YES' OR '1'='1"), std::out_of_range);
  EXPECT_EQ(manager->lang.Id, "YES");
  EXPECT_EQ(manager->lang.English, "Yes");

  // The item text table holds its keys as text. Here a key column without a type tells text from number:
  // "12" and 12 are different keys, and only the text one is the item's.
  auto* gameData = ConnectionAt("Databases/GameData");
  gameData->Execute("DROP TABLE ItemText");
  gameData->Execute("CREATE TABLE ItemText (Id PRIMARY KEY, English, Spanish, Portuguese, French)");
  gameData->Execute(
      "INSERT INTO ItemText VALUES ('12', 'Text key', 'Clave texto', 'Chave texto', 'Clé texte')");
  gameData->Execute("INSERT INTO ItemText VALUES (12, 'Number key', '', '', '')");
  const ItemText text = manager->GetItemText(12);
  EXPECT_EQ(text.English, "Text key");
  EXPECT_EQ(text.French, "Clé texte");
  EXPECT_THROW(manager->GetItemText(13), std::out_of_range);
  EXPECT_EQ(manager->iText.Id, "12");
}

TEST_F(DataManagerTest, AGameSceneReadsItsTextsBeforeTheLoadingChainChoosesTheFacade) {
  // Windows of a game scene ask for their texts as they set up, before anything has pointed the data
  // manager at a slot: the scene's own facade answers.
  Load(1);
  manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_FALSE(manager->dbaccess);
  EXPECT_EQ(manager->GetText("YES").English, "Yes");
}

TEST_F(DataManagerTest, UpdateRecordWritesThroughTheFacadeOfTheScene) {
  // The data manager's own facade holds slot 1, the hub's slot 2.
  struct Case {
    int buildIndex;
    const char* written;
    const char* untouched;
  };
  for (const Case& c :
       {Case{0, "Databases/Slot", "Databases/HubSlot"}, Case{1, "Databases/HubSlot", "Databases/Slot"}}) {
    SCOPED_TRACE(c.buildIndex);
    Load(c.buildIndex, true);
    GameController* hub = Singleton<GameController>::Instance();
    ASSERT_NE(hub, nullptr);
    if (c.buildIndex == 0) {
      // A title-scene hub is never filled; even one that held a facade is not the road.
      hub->dBAccess = FacadeAt("Hub/HubData");
    }
    ASSERT_EQ(hub->dBAccess.get(), FacadeAt("Hub/HubData"));

    auto options = FacadeAt("Data")->GetTable<PlayerOptions>("PlayerOptions");
    ASSERT_EQ(options.size(), 1u);
    const auto before = ConnectionAt(c.untouched)->Query<PlayerOptions>("SELECT * FROM PlayerOptions");
    options[0].Language = "Italian" + std::to_string(c.buildIndex);
    options[0].CameraZoom = 2.5f;
    Manager()->UpdateRecord(options[0]);

    const auto written = ConnectionAt(c.written)->Query<PlayerOptions>("SELECT * FROM PlayerOptions");
    const auto untouched = ConnectionAt(c.untouched)->Query<PlayerOptions>("SELECT * FROM PlayerOptions");
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(written[0].Language, options[0].Language);
    EXPECT_FLOAT_EQ(written[0].CameraZoom, 2.5f);
    EXPECT_EQ(untouched[0].Language, before.at(0).Language);
    EXPECT_NE(untouched[0].Language, options[0].Language);
  }
}

TEST_F(DataManagerTest, AKingdomNameIsStoredAndReadBackVerbatim) {
  LoadGame();
  auto kingdom = std::make_shared<Kingdom>(facade->GetTable<Kingdom>("Kingdom").at(0));
  const std::string name = "O'Neill's \"Reach\"; DROP TABLE Kingdom; -- Þórsvöllur 雷霆谷 Тёрнвейл ✓";
  kingdom->Name = name;
  kingdom->Gold = 1234;
  manager->UpdateRecord(*kingdom);

  const auto stored = facade->GetTable<Kingdom>("Kingdom");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, name);
  EXPECT_EQ(stored[0].Gold, 1234);
}

TEST_F(DataManagerTest, HubWritesLandInTheSlotBeingPlayed) {
  LoadGame();
  Playercitizens citizen;
  citizen.Id = manager->GetMaxIDCitizen("Playercitizens") + 1;
  citizen.Name = "Edda";
  manager->InsertCitizen(citizen);
  EXPECT_THROW(manager->InsertCitizen(citizen), engine::DatabaseError);
  PlayerCitizenRecord record;
  record.Id = citizen.Id;
  manager->InsertCitizenRecord(record);
  Playerbuildings building;
  building.Id = manager->GetMaxIDBuilding("Playerbuildings") + 1;
  building.Buildingkind = 5;
  manager->InsertBuilding(building);

  EXPECT_EQ(facade->GetTable<Playercitizens>("Playercitizens", "Id=?", citizen.Id).at(0).Name, "Edda");
  EXPECT_EQ(facade->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord").size(), 3u);
  EXPECT_EQ(facade->GetTable<Playerbuildings>("Playerbuildings", "Id=?", building.Id).at(0).Buildingkind, 5);

  manager->DeleteCitizen(citizen);
  manager->DeleteCitizenRecord(record);
  manager->DeleteBuilding(building);
  manager->DeleteBuilding(building);  // gone already: nothing happens
  EXPECT_EQ(facade->GetTable<Playercitizens>("Playercitizens").size(), 2u);
  EXPECT_EQ(facade->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord").size(), 2u);
  EXPECT_EQ(facade->GetTable<Playerbuildings>("Playerbuildings").size(), 2u);

  manager->DropTable();
  EXPECT_TRUE(ConnectionAt("Databases/Slot")->Connection().ColumnNames("PlayerCitizenRecord").empty());
}

TEST_F(DataManagerTest, HubBoundWritesNeedAHub) {
  // In the title scene the hub is empty: the hub-bound operations fail, the text lookups work.
  Load(0);
  manager = Manager();
  manager->dbaccess = FacadeAt("Hub/Data");
  EXPECT_THROW(manager->InsertPlayerItem(PlayerItems{1, 1, 0}), engine::MissingReferenceError);
  EXPECT_EQ(manager->GetMaxIDItem("PlayerItems"), 0);
  EXPECT_EQ(manager->GetText("NO").English, "No");
  EXPECT_EQ(manager->GetMaxIDCitizen("Playercitizens"), 2);
}

}  // namespace
