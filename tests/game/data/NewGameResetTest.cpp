/*
 * Starts new games over slots already played and checks what the slot then holds. A test builds a
 * slot file from SQL, lets the manager select and reset it, then compares table rows, file dumps,
 * preferences and the manager's own rows with the expected start of a game. Reads go through the
 * slot connection the manager has open, or straight to the file by path. The later tests cover
 * failure and odd starting points: rows missing, a reset repeated, a game scene instead of the
 * title scene, and a file that is no database.
 */
#include "SlotScene.h"

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DailyRewards.h"
#include "game/data/tables/Tables.h"
#include "game/foundation/GameController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace SQL::Tablas;
using engine::PlayerPrefs;
using slotscene::Count;
using slotscene::Dump;
using slotscene::SlotSceneTest;

// A game well under way: more buildings, items, owned mounts, watched offers, commands, claimed objectives,
// a later wave and changed options.
const std::string PlayedGame = std::string(slotscene::RunningGame) + R"(
    UPDATE Kingdom SET Gold = 9000, Storage = 1200, CastleLevel = 3, Faith = 40, Catapult = 2;
    INSERT INTO Playercitizens (Id, Name, Kind, Dead) VALUES (4, 'Orla', 'Soldier', 1);
    INSERT INTO Playerbuildings (Id, Buildingkind, Xposition) VALUES (2, 5, 3.5), (3, 7, 1), (4, 9, 2);
    UPDATE Playerbuildings SET Worker1 = 2 WHERE Id = 1;
    INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (1, 3, 1), (2, 8, 3);
    UPDATE PlayerMounts SET Amount = 3 WHERE Name IN ('Horse', 'ArmoredHorse', 'Griffin');
    UPDATE SpecialOffers SET AdsAmount = 0;
    UPDATE CitizenCommands SET Value = 12;
    UPDATE Objectives SET Status = 1, ClaimedReward = 1 WHERE Id <= 5;
    UPDATE EnemyWaves SET ScumNumber = 9, NormalNumber = 3, EliteNumber = 1, GoldReward = 90, Faction = 4;
    UPDATE PlayerOptions SET DayNight = 0, MuteSound = 1, CameraZoom = 12, Difficulty = 'HARD', Language = 'Spanish';
)";

// Holds the steps the tests share: choosing and resetting a slot, preparing one beforehand, and
// reading rows back. The static readers use whichever slot is open at the moment, so a slot must
// be selected or opened before they are called.
class NewGameResetTest : public SlotSceneTest {
 protected:
  // Every test begins from this scene; the one about game scenes loads another in its place.
  void SetUp() override { LoadQuiet(); }

  // The player chooses slot `index` and starts a new game there.
  void NewGame(int index, int map = 1) {
    // The order matters: the selection decides which slot the reset writes to, and the map goes
    // into the kingdom row once the reset has finished with it.
    Manager()->SelectCurrentDataBase(index);
    Manager()->ResetDB();
    Manager()->SetMap(map);
  }
  // Slot `index` opened and brought up to date, as the title scene leaves it.
  std::filesystem::path UpToDate(int index, const std::string& sql) {
    // The update runs on the open slot, so opening comes first. Snapshots taken after this call
    // already include its changes and show only what the reset does.
    const auto file = MakeSlot(index, sql);
    OpenSlot(index);
    Manager()->UpdateUserDB();
    return file;
  }
  template <class Row>
  static std::vector<Row> Rows(const std::string& table) {
    // There is no ORDER BY, so rows come in the table's own order; checks by position, such as
    // buildings[1], rely on that.
    return SlotConnection().Query<Row>("SELECT * FROM " + table);
  }
  static std::vector<int> CitizenIds() {
    std::vector<int> ids;
    for (const auto& citizen : Rows<Playercitizens>("Playercitizens")) {
      ids.push_back(citizen.Id);
    }
    return ids;
  }
  // Record ids are read apart from citizen ids because the two tables must stay in step: a reset
  // that renewed only one would leave records for citizens who are gone.
  static std::vector<int> RecordIds() {
    std::vector<int> ids;
    for (const auto& record : Rows<PlayerCitizenRecord>("PlayerCitizenRecord")) {
      ids.push_back(record.Id);
    }
    return ids;
  }
  static int ArmoredHorses() {
    // The at(0) throws if the stable has no such row, so a missing kind fails the test instead of
    // passing as none owned.
    return SlotConnection()
        .Query<PlayerMounts>("SELECT * FROM PlayerMounts WHERE Name = 'ArmoredHorse'")
        .at(0)
        .Amount;
  }
};

TEST_F(NewGameResetTest, ANewGameOnTheThirdMapHoldsTheStartOfAGame) {
  const auto file = UpToDate(0, PlayedGame);
  // Read before the reset, since these are the values that must carry over and the reset leaves no
  // other copy to compare with.
  const auto buildingsBefore = Rows<Playerbuildings>("Playerbuildings");
  const auto kingdomBefore = Rows<Kingdom>("Kingdom").at(0);
  // Both flags are set so that both bonus citizens and the bonus horse are expected below: two
  // citizens plus Lance and Lagolas make the four of NCitizens.
  PlayerPrefs::SetInt("Rated", 1);
  PlayerPrefs::SetInt("Shared", 1);
  PlayerPrefs::SetInt("RSBT", 25);
  PlayerPrefs::SetInt("TimePlayedSaveSlot1", 4000);
  PlayerPrefs::SetString("Shadows", "inactive");
  // Events from loading and preparing are dropped here, so the single event expected at the end
  // can only come from the new game.
  engine::Analytics::Clear();

  NewGame(0, 3);

  const Kingdom kingdom = Rows<Kingdom>("Kingdom").at(0);
  EXPECT_TRUE(kingdom.NewGame);
  EXPECT_EQ(kingdom.Map, 3);
  EXPECT_EQ(kingdom.Name, "DEFAULT");
  EXPECT_EQ(kingdom.NCitizens, 4);
  EXPECT_EQ(kingdom.Housing, 20);
  EXPECT_EQ(kingdom.Food, 200);
  EXPECT_EQ(kingdom.Wood, 100);
  EXPECT_EQ(kingdom.Iron, 50);
  EXPECT_EQ(kingdom.Gold, 75);
  EXPECT_EQ(kingdom.Storage, 350);
  EXPECT_EQ(kingdom.CastleLevel, 1);
  // One sum covers three columns that should all be 0; the played game had Faith 40 and Catapult
  // 2, so leftovers would give at least 42.
  EXPECT_EQ(kingdom.Faith + kingdom.Catapult + kingdom.DefeatedEnemies, 0);
  // These two columns are not reset, so they are compared with the earlier row and not with fixed
  // numbers.
  EXPECT_EQ(kingdom.AcumulationInterval, kingdomBefore.AcumulationInterval);
  EXPECT_EQ(kingdom.KingdomDate, kingdomBefore.KingdomDate);

  const auto citizens = Rows<Playercitizens>("Playercitizens");
  ASSERT_EQ(citizens.size(), 4u);
  EXPECT_EQ(citizens[0].Name, "King");
  EXPECT_EQ(citizens[0].Level, 26);
  EXPECT_EQ(citizens[0].Trade, 10);
  EXPECT_EQ(citizens[1].Name, "Sancho");
  EXPECT_EQ(citizens[1].Farming, 30);
  EXPECT_EQ(citizens[2].Name, "Lance");
  EXPECT_EQ(citizens[2].Kind, "Soldier");
  EXPECT_EQ(citizens[2].Combat, 30);
  EXPECT_EQ(citizens[2].WeaponType, 1);
  EXPECT_EQ(citizens[3].Name, "Lagolas");
  EXPECT_EQ(citizens[3].WeaponType, 2);
  EXPECT_EQ(CitizenIds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(RecordIds(), (std::vector<int>{1, 2, 3, 4}));

  // The two reserved building rows exactly as they were; nothing else.
  const auto buildings = Rows<Playerbuildings>("Playerbuildings");
  // The played game added buildings 2, 3 and 4, which must be gone. The second row had Worker1 set
  // to 2 beforehand, so an unchanged value shows the row was kept and not written anew.
  ASSERT_EQ(buildings.size(), 2u);
  EXPECT_EQ(buildings[1].Worker1, buildingsBefore[1].Worker1);
  EXPECT_EQ(buildings[1].Buildingkind, buildingsBefore[1].Buildingkind);
  EXPECT_TRUE(Rows<PlayerItems>("PlayerItems").empty());

  const auto mounts = Rows<PlayerMounts>("PlayerMounts");
  ASSERT_EQ(mounts.size(), 20u);
  int owned = 0;
  for (const auto& mount : mounts) {
    owned += mount.Amount;
  }
  // Three kinds had 3 animals each before. A total of 1, with the armored horse at 1, shows that
  // the other kinds went to 0 and that the bonus replaces the old amount: adding to it would give
  // 4.
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(ArmoredHorses(), 1);

  std::vector<int> offers;
  for (const auto& offer : Rows<SpecialOffers>("SpecialOffers")) {
    offers.push_back(offer.AdsAmount);
  }
  // Every offer stood at 0 and every command at 12, so each number in these two lists was written
  // by the reset.
  EXPECT_EQ(offers, (std::vector<int>{4, 3, 10, 4, 4}));
  std::vector<int> commands;
  for (const auto& command : Rows<CitizenCommands>("CitizenCommands")) {
    commands.push_back(command.Value);
  }
  EXPECT_EQ(commands, (std::vector<int>{1000, 1000, 1000, 1000, 0}));

  const auto objectives = Rows<Objectives>("Objectives");
  ASSERT_EQ(objectives.size(), 75u);
  EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives WHERE Status = 1 OR ClaimedReward = 1"), 0);
  EXPECT_EQ(objectives[26].Name, "Plantations");
  EXPECT_EQ(objectives[58].Text, "OBJ_DES_59");

  const EnemyWaves wave = Rows<EnemyWaves>("EnemyWaves").at(0);
  // The wave had 9, 3 and 1 enemies, so a row left as it was could not add up to 0.
  EXPECT_EQ(wave.WaveNum + wave.ScumNumber + wave.NormalNumber + wave.EliteNumber + wave.StartPositions, 0);
  EXPECT_EQ(wave.GoldReward, 10);
  EXPECT_EQ(wave.Faction, 1);
  const PlayerOptions options = Rows<PlayerOptions>("PlayerOptions").at(0);
  EXPECT_TRUE(options.DayNight);
  EXPECT_FALSE(options.MuteSound);
  EXPECT_EQ(options.CameraZoom, 30.0f);
  EXPECT_EQ(options.Difficulty, "NORMAL");
  // The language is the device's, set when the slot was chosen.
  EXPECT_EQ(options.Language, "");
  // The manager also keeps these rows in memory. They must match the table, or the old options and
  // wave would live on until the next load. The assertion guards the pointers used below it.
  ASSERT_TRUE(Manager()->playerOptions && Manager()->ew);
  EXPECT_EQ(Manager()->playerOptions->CameraZoom, 30.0f);
  EXPECT_EQ(Manager()->ew->GoldReward, 10);

  // Graphics back on, the calendar from day 1; the boost and the time played stay.
  for (const char* key : {"Shadows", "AdvancedGraphics", "EnviromentWeather", "AutoPerformance"}) {
    EXPECT_EQ(PlayerPrefs::GetString(key), "active") << key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("RSBT"), 25);
  EXPECT_EQ(PlayerPrefs::GetInt("TimePlayedSaveSlot1"), 4000);
  EXPECT_EQ(engine::FindObjectOfType<engine::DailyRewards>()->resetCount(), 1);
  ASSERT_EQ(engine::Analytics::events().size(), 1u);
  EXPECT_EQ(engine::Analytics::events()[0].name, "New Game");

  // A new game in a slot reads as an empty slot.
  OpenSlot(0);
  // The slot is opened again first, so the check judges what was stored and not what the manager
  // still remembers.
  Manager()->CheckSavedGameState(0);
  EXPECT_FALSE(Manager()->HasGamesStarted);
  EXPECT_EQ(Menu()->reports(), 0);
}

TEST_F(NewGameResetTest, TheBonusCitizensFollowTheRatingAndTheSharing) {
  struct Case {
    int rated;
    int shared;
    std::vector<std::string> names;
    int horses;
  };
  // King and Sancho come in each case. The rating brings Lance and the armored horse together,
  // sharing brings Lagolas alone, and neither depends on the other.
  const Case cases[] = {
      {0, 0, {"King", "Sancho"}, 0},
      {1, 0, {"King", "Sancho", "Lance"}, 1},
      {0, 1, {"King", "Sancho", "Lagolas"}, 0},
      {1, 1, {"King", "Sancho", "Lance", "Lagolas"}, 1},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Rated", c.rated);
    PlayerPrefs::SetInt("Shared", c.shared);
    MakeSlot(1, PlayedGame);
    NewGame(1);
    std::vector<std::string> names;
    std::vector<int> ids;
    for (const auto& citizen : Rows<Playercitizens>("Playercitizens")) {
      names.push_back(citizen.Name);
      ids.push_back(citizen.Id);
    }
    const std::string what = "rated " + std::to_string(c.rated) + ", shared " + std::to_string(c.shared);
    EXPECT_EQ(names, c.names) << what;
    // Ids and record ids count up from the King.
    std::vector<int> expected(c.names.size());
    // Ids leave no gap for a bonus citizen who is absent: with sharing alone, Lagolas is third and
    // gets id 3, though he has id 4 when Lance is there too.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      expected[i] = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(ids, expected) << what;
    EXPECT_EQ(RecordIds(), expected) << what;
    EXPECT_EQ(Rows<Kingdom>("Kingdom").at(0).NCitizens, static_cast<int>(c.names.size())) << what;
    // The played slot owned 3 armored horses, so the 0 expected without a rating shows that the
    // old ones are taken away.
    EXPECT_EQ(ArmoredHorses(), c.horses) << what;
  }
}

TEST_F(NewGameResetTest, TwoReservedBuildingsAndTwentyObjectivesSurvive) {
  struct Case {
    const char* what;
    const char* sql;
    int buildings;
    int objectives;
  };
  // The reset keeps reserved rows but does not create them. One building row stays one, and five
  // are cut to two. Removing objectives 13 to 20 takes 8 of the 75, and the 67 left are not filled
  // up again.
  const Case cases[] = {
      {"one building row", "DELETE FROM Playerbuildings WHERE Id = 1;", 1, 75},
      {"five building rows", "INSERT INTO Playerbuildings (Id) VALUES (2), (3), (4);", 2, 75},
      {"objectives 1 to 12 only", "DELETE FROM Objectives WHERE Id BETWEEN 13 AND 20;", 2, 67},
  };
  for (const Case& c : cases) {
    const auto file = MakeSlot(2, c.sql);
    NewGame(2);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Playerbuildings"), c.buildings) << c.what;
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives"), c.objectives) << c.what;
    // The subtraction gives how many of the eight rows should exist: 75 - 67 = 8 where they were
    // kept, 67 - 67 = 0 where they had been deleted.
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Objectives WHERE Id BETWEEN 13 AND 20"), c.objectives - 67)
        << c.what;
  }
}

TEST_F(NewGameResetTest, ASecondNewGameWritesTheSameSlot) {
  PlayerPrefs::SetInt("Rated", 1);
  const auto file = MakeSlot(0, PlayedGame);
  // The first reset starts from a played game and the second from a fresh one. Equal dumps mean
  // that nothing adds up between runs, neither ids nor the bonus horse.
  NewGame(0);
  const std::string first = Dump(file);
  NewGame(0);
  EXPECT_EQ(Dump(file), first);
}

TEST_F(NewGameResetTest, ANewGameThatFailsLeavesTheSlotAsItWas) {
  struct Case {
    const char* what;
    const char* sql;
  };
  // Offers are written after the citizens, the kingdom and the stable; the wave next to last.
  const Case cases[] = {
      {"an offer row missing", "DELETE FROM SpecialOffers WHERE Id = 'MushroomsOffer';"},
      {"no wave row", "DELETE FROM EnemyWaves;"},
  };
  for (const Case& c : cases) {
    const auto file = UpToDate(3, PlayedGame + c.sql);
    Manager()->SelectCurrentDataBase(3);
    // Taken after the selection, so anything that choosing the slot writes is not counted as a
    // change made by the failed reset.
    const std::string before = Dump(file);
    // The missing row is only noticed after other tables have been written, so an equal dump means
    // those writes were undone: the reset takes effect as a whole or not at all.
    EXPECT_THROW(Manager()->ResetDB(), std::out_of_range) << c.what;
    EXPECT_EQ(Dump(file), before) << c.what;
    // The slot is still there to be read and played.
    EXPECT_EQ(Rows<Kingdom>("Kingdom").at(0).Name, "Aldmoor") << c.what;
    EXPECT_EQ(Manager()->GetNumbertCitizens(), 4) << c.what;
  }
}

TEST_F(NewGameResetTest, InAGameSceneTheHubsSlotIsResetAndTheCalendarKeepsItsDay) {
  // Leave the title scene for a game scene laid out with the same objects under a hub.
  const auto file = MakeSlot(1, PlayedGame);
  Load(GameDocument(), 1);
  engine.RunFrames(1);
  auto* calendar = engine::FindObjectOfType<engine::DailyRewards>();
  // A day other than the first makes a calendar reset visible; the title scene's new game does
  // reset it, this one must not.
  calendar->lastClaimedDay = 9;
  OpenSlot(1);
  auto* hub = Singleton<GameController>::Instance();
  ASSERT_TRUE(hub && hub->dBAccess);

  // No slot is selected here. The reset has to find the open one through the hub, and the manager
  // then holds the same access object as the hub.
  Manager()->ResetDB();
  EXPECT_EQ(Manager()->dbaccess.get(), hub->dBAccess.get());
  EXPECT_EQ(Count(file, "SELECT NewGame FROM Kingdom"), 1);
  EXPECT_EQ(calendar->lastClaimedDay, 9);
  EXPECT_EQ(calendar->resetCount(), 0);
}

TEST_F(NewGameResetTest, ANewGameInAnUnusableSlotKeepsTheOldFileAside) {
  const std::vector<char> garbage(5000, '\x5a');
  // The stream is a temporary, closed at the end of this statement, so all 5000 bytes are on disk
  // before the slot is selected.
  std::ofstream(SlotFile(2), std::ios::binary)
      .write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  Manager()->SelectCurrentDataBase(2);
  // There was something in the slot: the player is asked first.
  EXPECT_FALSE(Manager()->isNewGame);
  // Selecting an unreadable slot leaves it closed and does not touch its bytes; only the reset
  // that follows may move the file.
  EXPECT_FALSE(SlotConnection().IsOpen());
  EXPECT_EQ(datafixture::Bytes(SlotFile(2)), garbage);

  Manager()->ResetDB();
  Manager()->SetMap(4);
  // The old bytes survive in full under the added suffix, while the slot's own name now belongs to
  // a new database.
  EXPECT_EQ(datafixture::Bytes(SlotFile(2).string() + ".damaged"), garbage);
  // The query returns the map only from a row marked as a new game, so one number checks both the
  // reset and the chosen map.
  EXPECT_EQ(Count(SlotFile(2), "SELECT Map FROM Kingdom WHERE NewGame = 1"), 4);
  EXPECT_EQ(Count(SlotFile(2), "SELECT count(*) FROM Objectives"), 75);
}

}  // namespace
