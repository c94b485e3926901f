#include "SlotScene.h"

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/data/DataFixture.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using namespace SQL::Tablas;
using engine::PlayerPrefs;
using slotscene::Count;
using slotscene::SlotSceneTest;

class TitleCheckTest : public SlotSceneTest {
 public:
  std::vector<char> WriteRandom(int index) {
    const std::size_t size = 40000;
    std::mt19937 random(7);
    std::vector<char> bytes(size);
    for (char& byte : bytes) {
      byte = static_cast<char>(random());
    }
    std::ofstream(SlotFile(index), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
  }
  // A running game cut short, as a full disk or a lost power line leaves it.
  std::vector<char> WriteTruncated(int index) {
    const auto file = MakeSlot(index, slotscene::RunningGame);
    std::vector<char> bytes = datafixture::Bytes(file);
    bytes.resize(bytes.size() / 2);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
};

TEST_F(TitleCheckTest, FirstStartMakesTheFourSlotsAndOffersOnlyANewGame) {
  Load();
  ASSERT_TRUE(RunCheck());
  // Each slot is read at least twice 0.3 s apart.
  EXPECT_GE(engine::Time::time(), 2.4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(std::filesystem::exists(SlotFile(i))) << i;
    // Opened and brought up to date: the template's twenty objectives and the seeded ones.
    EXPECT_EQ(Count(SlotFile(i), "SELECT count(*) FROM Objectives"), 75) << i;
  }
  EXPECT_EQ(Menu()->reports(), 0);
  EXPECT_FALSE(Manager()->HasGamesStarted);
  EXPECT_TRUE(Shown("NewGameButton"));
  EXPECT_FALSE(Shown("ContinueButton"));
  for (const char* key :
       {"AutoResGather", "TimePlayed", "ResourcesNotification", "DailyRewardNotification"}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::filePath()));
  // The check ends on the last slot, with its options row.
  EXPECT_EQ(SlotConnection().TemplateName(), "SaveSlot4");
  ASSERT_TRUE(Manager()->playerOptions);
}

TEST_F(TitleCheckTest, OnlyRunningGamesAreShownAndAnUnusableFileIsLeftAsItIs) {
  struct Case {
    const char* what;
    std::vector<char> (TitleCheckTest::*write)(int);
  };
  const Case cases[] = {{"random bytes", &TitleCheckTest::WriteRandom},
                        {"a cut-short slot", &TitleCheckTest::WriteTruncated}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSlot(0, slotscene::RunningGame);
    MakeSlot(1, std::string(slotscene::RunningGame) + "UPDATE Playercitizens SET Dead = 1 WHERE Id = 1;");
    const auto unusable = (this->*c.write)(2);
    MakeSlot(3, std::string(slotscene::RunningGame) + "UPDATE Kingdom SET Name = 'Brae', Map = 4;");
    engine::LogCapture log;

    Load();
    ASSERT_TRUE(RunCheck());

    const auto& running = Menu()->card(0);
    EXPECT_TRUE(running.gameFace);
    EXPECT_EQ(running.kingdomName, "Aldmoor");
    EXPECT_EQ(running.mapText, "ISLAND");
    EXPECT_EQ(running.citizens, 3);
    EXPECT_EQ(running.invasion, 7);
    EXPECT_EQ(running.defeatedEnemies, 12);
    // A dead King ends the game: nothing to continue there.
    EXPECT_FALSE(Menu()->card(1).gameFace);
    EXPECT_FALSE(Menu()->card(1).unavailable);
    EXPECT_TRUE(Menu()->card(2).unavailable);
    EXPECT_FALSE(Menu()->card(2).gameFace);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save slot 2")) << log.Text();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    EXPECT_EQ(Menu()->card(3).kingdomName, "Brae");
    EXPECT_EQ(Menu()->card(3).mapText, "MUSHROOM_FOREST");
    EXPECT_EQ(Menu()->reports(), 3);
    EXPECT_TRUE(Shown("NewGameButton"));
    EXPECT_TRUE(Shown("ContinueButton"));
    // Not a byte changed, and nothing made next to it; the slots after it were checked as usual.
    EXPECT_EQ(datafixture::Bytes(SlotFile(2)), unusable);
    EXPECT_FALSE(std::filesystem::exists(SlotFile(2).string() + "-wal"));
    EXPECT_EQ(Count(SlotFile(3), "SELECT count(*) FROM Objectives"), 75);
  }
}

TEST_F(TitleCheckTest, ASlotThatFailsIsLeftOutAndTheOthersAreStillChecked) {
  MakeSlot(0, std::string(slotscene::RunningGame) + "DELETE FROM Playercitizens WHERE Id = 1;");
  MakeSlot(1, "DELETE FROM Kingdom;");
  MakeSlot(2, "DELETE FROM PlayerOptions;");
  MakeSlot(3, slotscene::RunningGame);
  const std::string emptyKingdom = slotscene::Dump(SlotFile(1));
  engine::LogCapture log;

  Load();
  const double start = engine::Time::time();
  ASSERT_TRUE(RunCheck());

  // Without its King a slot holds no game to go on with; it is not an error either.
  EXPECT_FALSE(Menu()->card(0).gameFace);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save slot 1 (SaveSlot2) could not be upgraded"))
      << log.Text();
  EXPECT_EQ(slotscene::Dump(SlotFile(1)), emptyKingdom);
  // The options row is asked for a bounded number of times.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save slot 2 (SaveSlot3): no options row after 10 tries"))
      << log.Text();
  EXPECT_LT(engine::Time::time() - start, 10.0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << log.Text();
  EXPECT_TRUE(Menu()->card(3).gameFace);
  EXPECT_TRUE(Shown("ContinueButton"));
}

TEST_F(TitleCheckTest, ASlotTheCheckCannotReadIsUnavailableUntilANewGameSetsItAside) {
  struct Case {
    const char* what;
    int slot;
    const char* sql;
  };
  const Case cases[] = {{"an empty kingdom table", 1, "DELETE FROM Kingdom;"},
                        {"no options row", 2, "DELETE FROM PlayerOptions;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = MakeSlot(c.slot, c.sql);
    const std::string before = slotscene::Dump(file);
    Load();
    ASSERT_TRUE(RunCheck());
    EXPECT_TRUE(Menu()->card(c.slot).unavailable);

    // The game scene's own connection to that slot does not open it either.
    auto* later = engine::GameObject::Create("GameSceneSlot")->AddComponent<engine::DatabaseConnection>();
    later->databaseTemplate = "SaveSlot" + std::to_string(c.slot + 1);
    {
      engine::LogCapture log;
      EXPECT_FALSE(later->Open());
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not opened")) << log.Text();
    }
    EXPECT_EQ(slotscene::Dump(file), before);

    // Chosen, it asks before a new game replaces it; the new game keeps the old file aside and plays.
    DataManager* manager = Manager();
    manager->SelectCurrentDataBase(c.slot);
    EXPECT_FALSE(manager->isNewGame);
    EXPECT_FALSE(SlotConnection().IsOpen());
    manager->SetNewGameWarning();
    EXPECT_TRUE(Shown("Panels/NewGameWarning"));
    manager->ResetDB();
    manager->SetMap(2);
    EXPECT_EQ(slotscene::Dump(file.string() + ".damaged"), before);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Kingdom WHERE NewGame = 1 AND Map = 2"), 1);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM PlayerOptions"), 1);
    EXPECT_TRUE(later->Open());
    engine::Object::Destroy(later->gameObject());
  }
}

TEST_F(TitleCheckTest, ChoosingASlotKeepsItsOwnRowsAndItsMap) {
  MakeSlot(0, std::string(slotscene::RunningGame) + "UPDATE Playercitizens SET Dead = 1 WHERE Id = 3;");
  MakeSlot(3, "UPDATE PlayerOptions SET CameraZoom = 5, Language = 'French';");
  PlayerPrefs::SetString("CurrentLanguage", "Italian");
  Load();
  ASSERT_TRUE(RunCheck());
  DataManager* manager = Manager();
  ASSERT_EQ(manager->playerOptions->CameraZoom, 5.0f);

  manager->SelectCurrentDataBase(0);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentSavedPlay", -1), 0);
  EXPECT_EQ(SlotConnection().TemplateName(), "SaveSlot1");
  EXPECT_EQ(manager->GetDBName(), "SaveSlot1");
  EXPECT_FALSE(manager->isNewGame);
  // The row held is the chosen slot's own, with the device's language: writing it back (as a language
  // switch does) cannot carry the last checked slot's options into this slot.
  ASSERT_TRUE(manager->playerOptions);
  EXPECT_EQ(manager->playerOptions->CameraZoom, 30.0f);
  EXPECT_EQ(manager->playerOptions->Language, "Italian");
  manager->UpdateRecord(*manager->playerOptions);
  EXPECT_EQ(
      Count(SlotFile(0), "SELECT count(*) FROM PlayerOptions WHERE CameraZoom = 30 AND Language = 'Italian'"),
      1);
  EXPECT_EQ(
      Count(SlotFile(3), "SELECT count(*) FROM PlayerOptions WHERE CameraZoom = 5 AND Language = 'French'"),
      1);
  EXPECT_EQ(manager->GetNumbertCitizens(), 3);

  // A started slot warns before a new game; an unstarted one goes to the map choice.
  manager->SetNewGameWarning();
  EXPECT_TRUE(Shown("Panels/NewGameWarning"));
  EXPECT_FALSE(Shown("Panels/MapSelection"));
  manager->SelectCurrentDataBase(1);
  EXPECT_TRUE(manager->isNewGame);
  manager->SetNewGameWarning();
  EXPECT_TRUE(Shown("Panels/MapSelection"));

  manager->SetMap(3);
  EXPECT_EQ(manager->GetMap(), 3);
  EXPECT_EQ(Count(SlotFile(1), "SELECT Map FROM Kingdom WHERE Id = 1"), 3);
  EXPECT_EQ(Count(SlotFile(0), "SELECT Map FROM Kingdom WHERE Id = 1"), 2);
}

}  // namespace
