#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/kingdom/KingdomCheck.h"

namespace {

const std::filesystem::path share = THORNVALE_SHARE_DIR;
const std::filesystem::path gameData = share / "databases" / "GameData.sqlite";

// A sound kingdom of the King and a farmer: the farmer works at a mill (storage 80) and a house stands at
// level 2 (7 beds); storage is the start's 350 and the mill's 80; the farmer wears an item; objective 1
// is done and claimed.
const char* soundKingdom = R"(
  INSERT INTO Playerbuildings (Id, Buildingkind, Level, Worker1) VALUES (2, 5, 1, 2);
  INSERT INTO Playerbuildings (Id, Buildingkind, Level) VALUES (3, 3, 2);
  UPDATE Playercitizens SET Workbuilding = 2 WHERE Id = 2;
  UPDATE Kingdom SET Storage = 430, Housing = 20, NCitizens = 2, Food = 430, Gold = 0;
  INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (1, 4, 2);
  UPDATE Objectives SET Status = 1, ClaimedReward = 1 WHERE Id = 1;)";

class KingdomCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kingdom-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    slot = folder / "SaveSlot1.bytes";
    std::filesystem::copy_file(share / "databases" / "SaveSlot1.sqlite", slot);
    Run(soundKingdom);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void Run(const std::string& sql) {
    SQLite::Database db(slot.string(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }

  std::filesystem::path folder, slot;
};

TEST_F(KingdomCheckTest, ASoundKingdomHasNoBreach) {
  EXPECT_EQ(KingdomCheck::Breaches(slot, gameData), std::vector<std::string>{});
}

// Each fixture breaks one rule of a sound kingdom, and the check names that breach and no other.
TEST_F(KingdomCheckTest, NamesEachBreach) {
  struct Case {
    const char* sql;
    std::vector<std::string> breaches;
  };
  const Case cases[] = {
      {"UPDATE Playercitizens SET Workbuilding = 0 WHERE Id = 2",
       {"building 2 lists worker 2, who works in building 0"}},
      {"UPDATE Playerbuildings SET Worker1 = 0 WHERE Id = 2",
       {"citizen 2 works in building 2, which does not list it"}},
      {"UPDATE Playerbuildings SET Worker1 = 0 WHERE Id = 2; UPDATE Playercitizens SET Workbuilding = 9 "
       "WHERE Id = 2",
       {"citizen 2 works in building 9, which does not exist"}},
      {"UPDATE Playerbuildings SET Worker3 = 2 WHERE Id = 3",
       {"building 3 lists worker 2, who works in building 2",
        "citizen 2 is listed as a worker by buildings 2, 3"}},
      {"UPDATE Playerbuildings SET Worker2 = 2 WHERE Id = 2", {"building 2 lists one worker in two slots"}},
      {"UPDATE Playerbuildings SET Worker2 = 77 WHERE Id = 2",
       {"building 2 lists worker 77, who does not exist"}},
      {"UPDATE Playercitizens SET Dead = 1 WHERE Id = 2; UPDATE Kingdom SET NCitizens = 1",
       {"building 2 lists worker 2, who is dead"}},
      {"UPDATE Playerbuildings SET User1 = 55 WHERE Id = 3", {"building 3 shelters 55, who does not exist"}},
      {"UPDATE Playerbuildings SET User1 = 1 WHERE Id = 3; UPDATE Playercitizens SET Dead = 1 WHERE Id = 1",
       {"building 3 shelters 1, who is dead"}},
      {"DELETE FROM PlayerCitizenRecord WHERE Id = 2", {"citizen 2 has no record"}},
      {"UPDATE Kingdom SET NCitizens = 3", {"NCitizens is 3, but 2 citizens live"}},
      // A mill paid for whose storage never reached the kingdom.
      {"UPDATE Kingdom SET Storage = 350, Food = 0", {"storage is 350, but the buildings give 430"}},
      {"UPDATE Kingdom SET Housing = 28", {"housing is 28, but the buildings hold 27 beds and 0 died"}},
      {"UPDATE Kingdom SET Food = 431", {"Food is 431, outside 0 to 430"}},
      {"UPDATE Kingdom SET Gold = -1", {"Gold is -1, outside 0 to 430"}},
      {"UPDATE Objectives SET Status = 0 WHERE Id = 1", {"objective 1 is claimed but not done"}},
      {"UPDATE PlayerItems SET Id_Owner = 99", {"item 1 is worn by citizen 99, who does not exist"}},
  };
  for (const Case& c : cases) {
    SetUp();
    Run(c.sql);
    EXPECT_EQ(KingdomCheck::Breaches(slot, gameData), c.breaches) << c.sql;
  }
  // The King lies dead until revived, still counted among the kingdom's citizens.
  SetUp();
  Run("UPDATE Playercitizens SET Dead = 1 WHERE Id = 1");
  EXPECT_EQ(KingdomCheck::Breaches(slot, gameData), std::vector<std::string>{});
  // A death frees a bed: one more free bed than the buildings hold is sound after one death.
  SetUp();
  Run("UPDATE Kingdom SET Housing = 28, Deaths = 1");
  EXPECT_EQ(KingdomCheck::Breaches(slot, gameData), std::vector<std::string>{});
}

TEST_F(KingdomCheckTest, ADamagedOrMissingFileIsABreach) {
  EXPECT_EQ(KingdomCheck::Breaches(folder / "SaveSlot9.bytes", gameData),
            std::vector<std::string>{"no slot file at " + (folder / "SaveSlot9.bytes").string()});

  // Pages of the file overwritten after its first.
  {
    std::fstream file(slot, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096);
    const std::string junk(4096 * 8, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  const auto breaches = KingdomCheck::Breaches(slot, gameData);
  ASSERT_EQ(breaches.size(), 1u);
  EXPECT_TRUE(breaches[0].starts_with("integrity check: ") || breaches[0].starts_with("cannot be read: "))
      << breaches[0];
}

}  // namespace
