/*
 * Checks how UpdateUserDB brings save slots of several ages up to the shipped schema. A test
 * builds a slot file with MakeSlot, often sets values in PlayerPrefs, then opens the slot and runs
 * the upgrade, and compares the rows, the whole-file dump and the device's values with what it
 * expects. The slot and PlayerPrefs are linked: a value moves from the device only into a column
 * or table the slot lacked, and the device's copy is then reset. The slot file and the preferences
 * must therefore be ready before the upgrade runs. The last test needs no slot and checks the
 * seeded objective lists against each other and against the game data.
 */
#include "SlotScene.h"

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/data/DataFixture.h"
#include "game/data/SeededObjectives.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace SQL::Tablas;
using engine::PlayerPrefs;
using slotscene::Columns;
using slotscene::Count;
using slotscene::Dump;
using slotscene::SlotSceneTest;

class SchemaUpgradeTest : public SlotSceneTest {
 protected:
  // LoadQuiet stops the data manager's coroutines, so the title's own slot check cannot move the
  // connection or upgrade a slot while a test works on it.
  void SetUp() override { LoadQuiet(); }

  // Reopens the slot each time, so a second call for the same index acts like a later start of the
  // game. The at(0) throws if the Kingdom table is empty, which fails the test at once.
  Kingdom Upgrade(int index) {
    OpenSlot(index);
    Manager()->UpdateUserDB();
    return SlotConnection().Query<Kingdom>("SELECT * FROM Kingdom").at(0);
  }

  // Every table of the shipped slot, with its columns in any order.
  static std::map<std::string, std::set<std::string>> Schema(const std::filesystem::path& file) {
    // Sets are used because SQLite appends added columns at the end, so an upgraded table can hold
    // the right columns in another order than the shipped one.
    std::map<std::string, std::set<std::string>> schema;
    // The list is fixed by hand: a table missing from it is not compared. A listed table that the
    // file lacks yields an empty set, so it shows up as a difference and not as an exception.
    for (const char* table :
         {"Kingdom", "Playercitizens", "PlayerCitizenRecord", "Playerbuildings", "PlayerItems",
          "PlayerMounts", "PlayerOptions", "EnemyWaves", "Objectives", "SpecialOffers", "CitizenCommands"}) {
      const auto columns = Columns(file, table);
      schema[table] = {columns.begin(), columns.end()};
    }
    return schema;
  }

  // The query has no ORDER BY, so tests that index into the result rely on the rows coming back in
  // stored order.
  template <class Row>
  std::vector<Row> Rows(const std::string& table) {
    return SlotConnection().Query<Row>("SELECT * FROM " + table);
  }
};

TEST_F(SchemaUpgradeTest, AnOldSlotGainsTheWholeSchemaKeepsItsGameAndTakesTheDevicesValues) {
  const auto file = MakeSlot(0, std::string(slotscene::FirstRelease) + R"(
        UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 6, Food = 480, DefeatedEnemies = 12;
        INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP) VALUES (3, 'Brom', 4, 'Human', 'Miner', 20, 20);
        INSERT INTO Playerbuildings (Id, Buildingkind) VALUES (2, 5);)");
  // Made now but upgraded only at the end of the test, after slot 0 has taken the device's values.
  MakeSlot(1, slotscene::FirstRelease);
  // What the old game kept on the device rather than in the slot.
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"Storage", 900},
                                                                           {"Catapult", 2},
                                                                           {"Map", 3},
                                                                           {"LitchOffer", 7},
                                                                           {"FightBossIfLevelX", 20},
                                                                           {"Shared", 1}}) {
    PlayerPrefs::SetInt(key, value);
  }
  engine::LogCapture log;

  const Kingdom kingdom = Upgrade(0);
  EXPECT_EQ(Schema(file), Schema(slotscene::Shipped("databases/SaveSlot1.sqlite")));
  EXPECT_EQ(kingdom.Name, "Aldmoor");
  EXPECT_EQ(kingdom.NCitizens, 6);
  EXPECT_EQ(kingdom.Food, 480);
  EXPECT_EQ(kingdom.Storage, 900);
  EXPECT_EQ(kingdom.Catapult, 2);
  EXPECT_EQ(kingdom.Ballista, 0);
  EXPECT_EQ(kingdom.Map, 3);
  EXPECT_EQ(kingdom.CastleLevel, 1);
  EXPECT_EQ(kingdom.Faith, 0);
  EXPECT_FALSE(kingdom.NewGame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Setting NEW GAME to false for database SaveSlot1"))
      << log.Text();

  const auto citizens = Rows<Playercitizens>("Playercitizens");
  ASSERT_EQ(citizens.size(), 3u);
  EXPECT_EQ(citizens[2].Name, "Brom");
  EXPECT_FALSE(citizens[2].Dead);
  EXPECT_EQ(Count(file, "SELECT count(*) FROM Playerbuildings WHERE Level = 1"), 3);
  std::vector<int> records;
  for (const auto& record : Rows<PlayerCitizenRecord>("PlayerCitizenRecord")) {
    records.push_back(record.Id);
  }
  // Shared is 1 and Rated is not set by this test, so one bonus record, 3, joins the basic 0, 1
  // and 2.
  EXPECT_EQ(records, (std::vector<int>{0, 1, 2, 3}));
  const auto items = Rows<PlayerItems>("PlayerItems");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Id_Item, 1);
  const auto offers = Rows<SpecialOffers>("SpecialOffers");
  ASSERT_EQ(offers.size(), 5u);
  EXPECT_EQ(offers[2].Id, "LitchOffer");
  EXPECT_EQ(offers[2].AdsAmount, 7);
  EXPECT_EQ(offers[0].AdsAmount, 0);
  const auto commands = Rows<CitizenCommands>("CitizenCommands");
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[3].Id, "FightBossIfLevelX");
  EXPECT_EQ(commands[3].Value, 20);

  const auto objectives = Rows<Objectives>("Objectives");
  // The old slot holds objectives 1 to 20 and the upgrade adds the 55 seeded ones, 21 to 75. The
  // loop then proves that the ids run without gaps or repeats.
  ASSERT_EQ(objectives.size(), 75u);
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    EXPECT_EQ(objectives[i].Id, static_cast<int>(i) + 1);
    EXPECT_FALSE(objectives[i].Status || objectives[i].ClaimedReward) << objectives[i].Id;
  }
  EXPECT_EQ(objectives[58].Text, "OBJ_DES_59");
  // Index 26 is Id 27, one of the three objectives named differently in the two seeded lists. The
  // reset list says Plantations, so this name shows that the rows came from UpgradeRows.
  EXPECT_EQ(objectives[26].Name, "Plantation");

  // Once moved, the device's values are those a slot would start with; the map is never rewritten.
  EXPECT_EQ(PlayerPrefs::GetInt("Storage"), 350);
  EXPECT_EQ(PlayerPrefs::GetInt("Catapult"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LitchOffer"), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("FightBossIfLevelX"), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt("Map"), 3);

  // Up to date now: a second run changes nothing.
  const std::string upgraded = Dump(file);
  // The device now says 350 while the slot holds 900, so a run that copied the values again would
  // change the dump.
  Upgrade(0);
  EXPECT_EQ(Dump(file), upgraded);

  // The next old slot of the device takes the values the move left behind.
  const Kingdom second = Upgrade(1);
  EXPECT_EQ(second.Storage, 350);
  EXPECT_EQ(second.Catapult, 0);
  EXPECT_EQ(second.Map, 3);
  EXPECT_TRUE(second.NewGame);
  EXPECT_EQ(Rows<SpecialOffers>("SpecialOffers")[2].AdsAmount, 10);
}

TEST_F(SchemaUpgradeTest, AnUpgradeThatFailsLeavesTheSlotAndTheDevicesValuesAsTheyWere) {
  // The very last step fails: everything before it (columns, moved values, tables and their rows) must go
  // with it, and the device must keep the values that did not reach the slot.
  const auto file = MakeSlot(0, std::string(slotscene::FirstRelease) +
                                    "CREATE TRIGGER Refuse BEFORE INSERT ON Objectives "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  for (const auto& [key, value] :
       std::vector<std::pair<const char*, int>>{{"Storage", 1234}, {"Catapult", 2}, {"LitchOffer", 7}}) {
    PlayerPrefs::SetInt(key, value);
  }
  // Puts the values on disk first, so the byte comparison below starts from a file that already
  // holds them.
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string slotBefore = Dump(file);
  const auto prefsBefore = datafixture::Bytes(PlayerPrefs::filePath());

  OpenSlot(0);
  EXPECT_THROW(Manager()->UpdateUserDB(), std::exception);
  // Dump reads through a connection of its own, which cannot see uncommitted changes. Without this
  // check, a transaction left open would look the same as one rolled back.
  EXPECT_FALSE(SlotConnection().IsInTransaction());
  EXPECT_EQ(Dump(file), slotBefore);
  EXPECT_EQ(PlayerPrefs::GetInt("Storage"), 1234);
  EXPECT_EQ(PlayerPrefs::GetInt("Catapult"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("LitchOffer"), 7);
  // Comparing the file as well as the values in memory shows that the failed run saved no resets
  // to disk either.
  EXPECT_EQ(datafixture::Bytes(PlayerPrefs::filePath()), prefsBefore);

  // The next start finds the old slot and upgrades it from the values still on the device.
  SlotConnection().Execute("DROP TRIGGER Refuse");
  const Kingdom kingdom = Upgrade(0);
  EXPECT_EQ(kingdom.Storage, 1234);
  EXPECT_EQ(kingdom.Catapult, 2);
  EXPECT_EQ(Rows<SpecialOffers>("SpecialOffers")[2].AdsAmount, 7);
  EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives"), 75);
  EXPECT_EQ(PlayerPrefs::GetInt("Storage"), 350);
  EXPECT_EQ(PlayerPrefs::GetInt("Catapult"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LitchOffer"), 10);
  // The test does not call Save again, so the changed bytes show that the successful upgrade wrote
  // the resets to disk itself.
  EXPECT_NE(datafixture::Bytes(PlayerPrefs::filePath()), prefsBefore);
}

TEST_F(SchemaUpgradeTest, ADeviceWithoutLegacyValuesGivesTheStartingStorageAndTheFirstMap) {
  MakeSlot(0, slotscene::FirstRelease);
  const Kingdom kingdom = Upgrade(0);
  EXPECT_EQ(kingdom.Storage, 350);
  // With no Map value set on the device the slot gets map 1, whereas a stored 3 is carried over in
  // the first test.
  EXPECT_EQ(kingdom.Map, 1);
  EXPECT_TRUE(kingdom.NewGame);
  for (const auto& command : Rows<CitizenCommands>("CitizenCommands")) {
    EXPECT_EQ(command.Value, 0) << command.Id;
  }
}

TEST_F(SchemaUpgradeTest, APartlyUpgradedSlotGainsEachColumnAndRowItLacks) {
  // Storage is there, the siege weapons and faith are not; objectives 21 to 30 and 50 are there.
  const auto file = MakeSlot(0, R"(
        ALTER TABLE Kingdom DROP COLUMN Catapult;
        ALTER TABLE Kingdom DROP COLUMN Ballista;
        ALTER TABLE Kingdom DROP COLUMN Trebuchet;
        ALTER TABLE Kingdom DROP COLUMN Cannon;
        ALTER TABLE Kingdom DROP COLUMN MagicPillar;
        ALTER TABLE Kingdom DROP COLUMN Faith;
        UPDATE Kingdom SET Storage = 777, NewGame = 0, NCitizens = 9;
        WITH RECURSIVE ids(id) AS (SELECT 21 UNION ALL SELECT id + 1 FROM ids WHERE id < 30)
        INSERT INTO Objectives (Id, Name, Text, Status) SELECT id, 'Old' || id, 'OBJ_DES_' || id, 1 FROM ids;
        INSERT INTO Objectives (Id, Name, Text) VALUES (50, '10Invasions', 'OBJ_DES_50');)");
  PlayerPrefs::SetInt("Storage", 900);
  PlayerPrefs::SetInt("Catapult", 4);

  const Kingdom kingdom = Upgrade(0);
  // The slot's own storage stays; the siege weapons it never had come from the device.
  EXPECT_EQ(kingdom.Storage, 777);
  EXPECT_EQ(kingdom.Catapult, 4);
  EXPECT_EQ(kingdom.Faith, 0);
  // The slot already had its Storage column, so the device's 900 was not moved and is not reset to
  // 350 either.
  EXPECT_EQ(PlayerPrefs::GetInt("Storage"), 900);
  EXPECT_EQ(Schema(file), Schema(slotscene::Shipped("databases/SaveSlot1.sqlite")));

  const auto objectives = Rows<Objectives>("Objectives");
  // 20 shipped rows, the ten from 21 to 30 and number 50 make 31, so the upgrade has to add 44 of
  // its 55 rows.
  ASSERT_EQ(objectives.size(), 75u);
  // The Old names and the status 1 survive, so an objective already present is kept and not
  // replaced by the seeded row.
  EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives WHERE Name LIKE 'Old%' AND Status = 1"), 10);
  EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives WHERE Id BETWEEN 31 AND 75 AND Status = 0"), 45);

  const std::string upgraded = Dump(file);
  Upgrade(0);
  EXPECT_EQ(Dump(file), upgraded);
}

TEST_F(SchemaUpgradeTest, TheNewGameFlagFollowsTheKingdomsProgress) {
  struct Case {
    const char* what;
    const char* sql;
    bool newGame;
    // Whether the upgrade is expected to log that it set the flag to false. This is separate from
    // the flag's value, which can be false without the message.
    bool logged;
  };
  // An existing flag is turned to true by starting values, but with Food at 201 it stays as it
  // was, true or false. When the column is missing, six citizens or one defeated enemy give false
  // with the message, Food of 150 gives false without it, and starting values give true.
  const Case cases[] = {
      {"starting values read as a new game", "UPDATE Kingdom SET NewGame = 0, NCitizens = 3;", true, false},
      {"one food more keeps the flag (false)", "UPDATE Kingdom SET NewGame = 0, NCitizens = 4, Food = 201;",
       false, false},
      {"one food more keeps the flag (true)", "UPDATE Kingdom SET NewGame = 1, NCitizens = 4, Food = 201;",
       true, false},
      {"no flag yet, six citizens",
       "ALTER TABLE Kingdom DROP COLUMN NewGame; UPDATE Kingdom SET NCitizens = 6;", false, true},
      {"no flag nor castle level yet, an enemy defeated",
       "ALTER TABLE Kingdom DROP COLUMN NewGame; ALTER TABLE Kingdom DROP COLUMN CastleLevel;"
       "UPDATE Kingdom SET DefeatedEnemies = 1;",
       false, true},
      {"no flag yet, little food", "ALTER TABLE Kingdom DROP COLUMN NewGame; UPDATE Kingdom SET Food = 150;",
       false, false},
      {"no flag yet, starting values", "ALTER TABLE Kingdom DROP COLUMN NewGame;", true, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Seven cases share four slots in the order 0, 1, 2, 3, 0, 1, 2, so the database name in the
    // message varies too. MakeSlot closes the connection and overwrites the file before a slot is
    // used again.
    const int slot = index++ % 4;
    MakeSlot(slot, c.sql);
    // Created inside the loop so that a message from an earlier case cannot satisfy or spoil the
    // check of a later one.
    engine::LogCapture log;
    const Kingdom kingdom = Upgrade(slot);
    EXPECT_EQ(kingdom.NewGame, c.newGame) << c.what;
    EXPECT_EQ(log.Contains("Setting NEW GAME to false for database SaveSlot" + std::to_string(slot + 1)),
              c.logged)
        << c.what << "\n"
        << log.Text();
    // This holds also for the case that dropped the column, where the upgrade has to add it back
    // with the value 1.
    EXPECT_EQ(kingdom.CastleLevel, 1) << c.what;
  }
}

TEST_F(SchemaUpgradeTest, LifetimeRecordsAreMadeForTheBonusCitizensTheDeviceHasEarned) {
  struct Case {
    int shared;
    int rated;
    std::vector<int> ids;
  };
  // Each bonus earned adds the next id after 0, 1 and 2. Either one alone gives 3, so the id does
  // not tell which bonus it stands for, and both together give 3 and 4.
  const Case cases[] = {
      {0, 0, {0, 1, 2}}, {1, 0, {0, 1, 2, 3}}, {0, 1, {0, 1, 2, 3}}, {1, 1, {0, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Shared", c.shared);
    PlayerPrefs::SetInt("Rated", c.rated);
    // The table is dropped because the shipped template already has it, and the records under test
    // are those made when the upgrade creates it.
    MakeSlot(0, "DROP TABLE PlayerCitizenRecord;");
    Upgrade(0);
    std::vector<int> ids;
    for (const auto& record : Rows<PlayerCitizenRecord>("PlayerCitizenRecord")) {
      ids.push_back(record.Id);
      EXPECT_EQ(record.DefeatedBosses, 0);
      EXPECT_FALSE(record.GameSupportBadge);
    }
    EXPECT_EQ(ids, c.ids) << "shared " << c.shared << ", rated " << c.rated;
  }
}

TEST_F(SchemaUpgradeTest, TheSeededObjectivesAreTheGamesList) {
  const auto& upgrade = SeededObjectives::UpgradeRows();
  const auto& reset = SeededObjectives::ResetRows();
  ASSERT_EQ(upgrade.size(), 55u);
  ASSERT_EQ(reset.size(), 55u);
  std::set<int> rewards;
  for (std::size_t i = 0; i < upgrade.size(); ++i) {
    // The lists start where the first release's 20 objectives end, so index 0 is Id 21 and index
    // 54 is Id 75.
    EXPECT_EQ(upgrade[i].Id, static_cast<int>(i) + 21);
    EXPECT_EQ(upgrade[i].Text, "OBJ_DES_" + std::to_string(upgrade[i].Id));
    EXPECT_EQ(upgrade[i].Requirement1 + upgrade[i].Requirement8, 0);
    rewards.insert({upgrade[i].Reward1, upgrade[i].Reward2, upgrade[i].Reward3});
    // The two copies differ only in three names.
    const bool renamed = upgrade[i].Id == 27 || upgrade[i].Id == 47 || upgrade[i].Id == 48;
    // Compares two truth values, so it fails both when another name differs and when one of the
    // three expected differences disappears.
    EXPECT_EQ(upgrade[i].Name != reset[i].Name, renamed) << upgrade[i].Id;
    EXPECT_EQ(upgrade[i].Reward2, reset[i].Reward2);
  }
  EXPECT_EQ(upgrade[0].Name, "AnimalFarm");
  EXPECT_EQ(upgrade[3].Reward3, 21);
  EXPECT_EQ(upgrade[46].Name, "100SeaDwellers");
  EXPECT_EQ(upgrade[54].Reward1, 26);
  EXPECT_EQ(reset[6].Name, "Plantations");
  EXPECT_EQ(reset[6].Reward1, 10);
  // Every reward they pay is a row of the game data.
  SQLite::Database gameData(slotscene::Shipped("databases/GameData.sqlite").string(), SQLite::OPEN_READONLY);
  // The set holds each distinct value of the three reward fields in the upgrade rows, so a 0 in
  // one of them would need a row in Rewards as well. Exactly one match is required, which also
  // rules out duplicate ids.
  for (const int reward : rewards) {
    SQLite::Statement row(gameData, "SELECT count(*) FROM Rewards WHERE Id = ?");
    row.bind(1, reward);
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getInt(), 1) << "reward " << reward;
  }
}

}  // namespace
