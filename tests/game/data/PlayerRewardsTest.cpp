#include "SlotScene.h"

#include "engine/data/DataFixture.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace SQL::Tablas;
using slotscene::Count;
using slotscene::Dump;
using slotscene::SlotSceneTest;

class PlayerRewardsTest : public SlotSceneTest {
 protected:
  void SetUp() override {
    // Two started games (the second with a citizen numbered 9 and three armoured horses), a slot
    // still at its new game, and a slot whose file is no database.
    MakeSlot(0, slotscene::RunningGame);
    MakeSlot(2, std::string(slotscene::RunningGame) + R"(
            INSERT INTO Playercitizens (Id, Name) VALUES (9, 'Wenna');
            UPDATE PlayerMounts SET Amount = 3 WHERE Name = 'ArmoredHorse';)");
    MakeSlot(1);
    std::ofstream(SlotFile(3), std::ios::binary) << std::string(3000, 'x');
    LoadQuiet();
    // The player is on slot 1.
    Manager()->SelectCurrentDataBase(1);
    // The title menu's text manager makes its first choice of language, which a first start writes
    // into the chosen slot's options row.
    engine.RunFrames(2);
  }

  static Playercitizens Citizen(const std::filesystem::path& file, int id) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement row(
        db, "SELECT Name, Kind, Level, Combat, WeaponType, HP FROM Playercitizens WHERE Id = ?");
    row.bind(1, id);
    Playercitizens citizen;
    if (row.executeStep()) {
      citizen.Id = id;
      citizen.Name = row.getColumn(0).getString();
      citizen.Kind = row.getColumn(1).getString();
      citizen.Level = row.getColumn(2).getInt();
      citizen.Combat = row.getColumn(3).getInt();
      citizen.WeaponType = row.getColumn(4).getInt();
      citizen.HP = row.getColumn(5).getInt();
    }
    return citizen;
  }
  static int Horses(const std::filesystem::path& file) {
    return Count(file, "SELECT Amount FROM PlayerMounts WHERE Name = 'ArmoredHorse'");
  }
};

TEST_F(PlayerRewardsTest, RatingGivesEveryStartedSlotASoldierWithAnArmouredHorse) {
  DataManager* manager = Manager();
  const auto chosenKingdom = manager->k;
  const auto chosenOptions = manager->playerOptions;
  const std::string newGame = Dump(SlotFile(1));
  const auto broken = datafixture::Bytes(SlotFile(3));

  manager->AddPlayerReward(1);
  // Nothing before the next frame.
  EXPECT_EQ(Count(SlotFile(0), "SELECT count(*) FROM Playercitizens"), 3);
  engine.RunFrames(2);

  for (const auto& [slot, id, horses] : {std::tuple{0, 4, 1}, std::tuple{2, 10, 4}}) {
    const Playercitizens lance = Citizen(SlotFile(slot), id);
    EXPECT_EQ(lance.Name, "Lance") << slot;
    EXPECT_EQ(lance.Kind, "Soldier") << slot;
    EXPECT_EQ(lance.Level, 15) << slot;
    EXPECT_EQ(lance.Combat, 35) << slot;
    EXPECT_EQ(lance.WeaponType, 1) << slot;
    EXPECT_EQ(
        Count(SlotFile(slot), "SELECT count(*) FROM PlayerCitizenRecord WHERE Id = " + std::to_string(id)),
        1);
    EXPECT_EQ(Count(SlotFile(slot), "SELECT NCitizens FROM Kingdom"), 4) << slot;
    // One horse more than the stable held.
    EXPECT_EQ(Horses(SlotFile(slot)), horses) << slot;
  }
  EXPECT_EQ(Dump(SlotFile(1)), newGame);
  EXPECT_EQ(datafixture::Bytes(SlotFile(3)), broken);

  // The data manager is still on the slot being played, with its rows.
  EXPECT_TRUE(SlotConnection().IsOpen());
  EXPECT_EQ(manager->GetDBName(), "SaveSlot2");
  EXPECT_EQ(manager->k, chosenKingdom);
  EXPECT_EQ(manager->playerOptions, chosenOptions);
  EXPECT_EQ(manager->GetNumbertCitizens(), 2);
  // The grant's own connection is gone with its object.
  EXPECT_EQ(engine::GameObject::Find("Data")->transform()->Find("BonusSlotConnection"), nullptr);
}

TEST_F(PlayerRewardsTest, SharingGivesARangerAndNoMount) {
  Manager()->AddPlayerReward(2);
  engine.RunFrames(2);
  const Playercitizens lagolas = Citizen(SlotFile(0), 4);
  EXPECT_EQ(lagolas.Name, "Lagolas");
  EXPECT_EQ(lagolas.Kind, "Ranger");
  EXPECT_EQ(lagolas.WeaponType, 2);
  EXPECT_EQ(lagolas.HP, 50);
  EXPECT_EQ(Citizen(SlotFile(2), 10).Name, "Lagolas");
  EXPECT_EQ(Horses(SlotFile(0)), 0);
  EXPECT_EQ(Horses(SlotFile(2)), 3);
}

}  // namespace
