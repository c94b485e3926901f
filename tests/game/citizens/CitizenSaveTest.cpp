#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

// The roster's saves against a working copy of the first slot (the King, Id 1, and a farmer, Id 2).
class CitizenSave : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    citizens->citizenData = std::make_shared<std::vector<SQL::Tablas::Playercitizens>>(
        database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"));
    ASSERT_EQ(citizens->citizenData->size(), 2u);
  }
  SQL::Tablas::Playercitizens SavedRow(int id) const {
    for (const auto& row : database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no row " << id;
    return {};
  }
  void RunSecondsOfGame(double seconds) {
    engine.SetFrameStep(0.25);
    engine.RunFrames(static_cast<int>(seconds / 0.25) + 1);
  }
  std::vector<SQL::Tablas::PlayerCitizenRecord> SavedRecords() const {
    return database->GetTable<SQL::Tablas::PlayerCitizenRecord>("PlayerCitizenRecord");
  }
};

TEST_F(CitizenSave, TheMinutesSaveKeepsEveryValueAndTheMaximumWithoutTheItemsBonus) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric", 7);
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho", 3);
  farmer->SetMaxHP(120);  // 100 of its own and an item's +20
  farmer->unit.HP_Bonus = 20;
  farmer->SetHP(110);
  farmer->SetHunger(55);
  farmer->SetHappiness(66);
  farmer->SetFarming(42);
  farmer->SetWorkBuilding(9);
  farmer->SetRace("Human");
  farmer->WeaponType = 2;
  farmer->combatAttitude = true;
  farmer->record.FoodObtained = 31;
  king->SetMaxHP(150);
  king->SetHP(150);

  RunSecondsOfGame(61.0);

  const auto row = SavedRow(2);
  EXPECT_EQ(row.MaxHP, 100);
  EXPECT_EQ(farmer->GetMaxHP(), 120) << "the live maximum keeps the bonus";
  EXPECT_EQ(row.HP, 110);
  EXPECT_EQ(row.Hunger, 55);
  EXPECT_EQ(row.Happiness, 66);
  EXPECT_EQ(row.Farming, 42);
  EXPECT_EQ(row.Workbuilding, 9);
  EXPECT_EQ(row.Level, 3);
  EXPECT_EQ(row.Name, "Sancho");
  EXPECT_EQ(row.Race, "Human");
  EXPECT_EQ(row.WeaponType, 2);
  EXPECT_TRUE(row.CombatAttitude);
  EXPECT_EQ(SavedRow(1).MaxHP, 150);
  EXPECT_EQ(SavedRow(1).Level, 7);
  const auto records = SavedRecords();
  const auto farmerRecord = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.Id == 2; });
  ASSERT_NE(farmerRecord, records.end());
  EXPECT_EQ(farmerRecord->FoodObtained, 31);
}

TEST_F(CitizenSave, ARecruitAfterTheHighestIdDiedTakesANewIdAndBothRowsStay) {
  AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  engine.RunFrames(1);
  farmer->DieNow();
  engine.RunFrames(1);
  const CitizenStats* dead = citizens->GetCitizenById(2);
  ASSERT_NE(dead, nullptr) << "the dead are found by id";
  EXPECT_NE(dead, farmer) << "as a data copy, apart from the figure that goes back to its pool";
  EXPECT_TRUE(dead->Dead());
  EXPECT_EQ(citizens->GetMaximumID(), 1);
  const int id = citizens->NewCitizenId();
  EXPECT_EQ(id, 3);

  auto* recruit = engine::GameObject::Create("Recruit")->AddComponent<CitizenStats>();
  recruit->SetId(id);
  recruit->SetKind("Miner");
  recruit->SetName("Berta");
  citizens->AddCitizenInfo(*recruit);
  citizens->citizenList.emplace_back(recruit);
  citizens->SaveCitizensState();

  EXPECT_TRUE(SavedRow(2).Dead);
  EXPECT_EQ(SavedRow(3).Kind, "Miner");
  EXPECT_FALSE(SavedRow(3).Dead);
  const auto records = SavedRecords();
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.Id == 3; }), 1);
}

// A death writes the citizen's row (dead) and record at once, and the dead list keeps a copy of its data:
// the figure, put away, may serve a later citizen without touching the dead one.
TEST_F(CitizenSave, ADeathWritesTheRowAndTheDeadKeepTheirDataWhenTheFigureServesAgain) {
  AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho", 4);
  engine.RunFrames(1);
  farmer->record.FoodObtained = 12;
  farmer->DieNow();
  engine.RunFrames(1);
  EXPECT_TRUE(SavedRow(2).Dead) << "written at death, not a minute later";
  const auto records = SavedRecords();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) { return r.Id == 2 && r.FoodObtained == 12; }));
  RunSecondsOfGame(farmer->unit.dieAnimationInterval + 0.5);
  ASSERT_FALSE(farmer->gameObject()->activeSelf()) << "put away";

  farmer->gameObject()->SetActive(true);
  farmer->SetId(3);
  farmer->SetName("Berta");
  farmer->SetLevel(1);
  ASSERT_EQ(citizens->deadCitizenList.size(), 1u);
  const CitizenStats* dead = citizens->deadCitizenList[0].get();
  EXPECT_EQ(dead->Id(), 2);
  EXPECT_EQ(dead->Name(), "Sancho");
  EXPECT_EQ(dead->Level(), 4);
  EXPECT_TRUE(dead->Dead());
  EXPECT_FALSE(farmer->Dead()) << "the figure starts afresh";
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(2).Name, "Sancho");
  EXPECT_TRUE(SavedRow(2).Dead);
}

// A death is saved with the kingdom's count of the living: a slot never holds a dead citizen whose death
// the kingdom's row has not counted (a game killed between the two writes did).
TEST_F(CitizenSave, ADeathLandsWithTheKingdomsCountOfTheLiving) {
  HandOverAndStart();
  engine.RunFrames(2);
  AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  engine.RunFrames(1);
  const SQL::Tablas::Kingdom before = SavedKingdom();
  farmer->DieNow();
  engine.RunFrames(1);
  ASSERT_TRUE(SavedRow(2).Dead);
  const SQL::Tablas::Kingdom after = SavedKingdom();
  EXPECT_EQ(after.NCitizens, before.NCitizens - 1);
  EXPECT_EQ(after.Deaths, before.Deaths + 1);
  EXPECT_EQ(after.Housing, before.Housing + 1);
}

TEST_F(CitizenSave, AFailedSaveWritesNothingAndIsLogged) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  const int kingLevel = SavedRow(1).Level, farmerLevel = SavedRow(2).Level;
  king->SetLevel(kingLevel + 5);
  farmer->SetLevel(farmerLevel + 5);
  engine::LogCapture log;
  // The records table gone: the rows of the save are written before the failing record, and undone.
  database->dbManagerUser->Connection().Execute("DROP TABLE PlayerCitizenRecord");
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(1).Level, kingLevel);
  EXPECT_EQ(SavedRow(2).Level, farmerLevel);
  EXPECT_TRUE(log.Contains("saving the citizens"));
}

// The minute save writes a citizen only when its row or record changed since the last committed save:
// a row changed on disk behind the game's back stays so while the citizen does not change. Any other write
// of the citizen, and a refused minute save, make the next minute save write the citizen again.
TEST_F(CitizenSave, TheMinutesSaveWritesOnlyTheCitizensThatChangedSinceItLastLanded) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric", 7);
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho", 3);
  citizens->SaveCitizensState();
  auto& slot = database->dbManagerUser->Connection();
  const auto marked = [&] {
    slot.Execute("UPDATE Playercitizens SET Name = 'marked'");
  };
  marked();
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(1).Name, "marked") << "nothing changed, nothing written";
  EXPECT_EQ(SavedRow(2).Name, "marked");

  farmer->record.FoodObtained = 5;
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(2).Name, "Sancho") << "a changed record writes the citizen";
  EXPECT_EQ(SavedRow(1).Name, "marked");

  // Another write of the King lands a level he gives up again before the minute save.
  king->SetLevel(8);
  citizens->UpdateCitizenInfo(*king);
  ASSERT_EQ(SavedRow(1).Level, 8);
  king->SetLevel(7);
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(1).Level, 7) << "the disk holds what the King is, not what the last minute save wrote";

  // A refused save, the King written before the farmer's row is refused: both are written by the next.
  king->SetHunger(40);
  farmer->SetHunger(12);
  slot.Execute("CREATE TRIGGER Refuse BEFORE UPDATE ON Playercitizens WHEN NEW.Id = 2 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  citizens->SaveCitizensState();
  slot.Execute("DROP TRIGGER Refuse");
  ASSERT_NE(SavedRow(1).Hunger, 40);
  citizens->SaveCitizensState();
  EXPECT_EQ(SavedRow(1).Hunger, 40);
  EXPECT_EQ(SavedRow(2).Hunger, 12);
}

// The minute's save on a worker writes the same rows; a write the game makes while it runs lands after it,
// and the citizen so written is written again by the next minute's save; a refused save on the worker is
// logged, trusted for nothing, and the next one writes its citizens again.
TEST_F(CitizenSave, TheMinutesSaveOnAWorkerLandsBeforeAnyWriteTheGameMakesMeanwhile) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric", 7);
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho", 3);
  farmer->record.FoodObtained = 4;
  citizens->SaveCitizensState(true);
  king->SetLevel(9);
  citizens->UpdateCitizenInfo(*king);
  data->TakeBackgroundSave(true);
  EXPECT_EQ(SavedRow(1).Level, 9) << "the game's write came after the copies were taken";
  EXPECT_EQ(SavedRow(2).Level, 3);
  const auto records = SavedRecords();
  ASSERT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const auto& r) { return r.Id == 2 && r.FoodObtained == 4; }));

  king->SetLevel(7);
  citizens->SaveCitizensState(true);
  data->TakeBackgroundSave(true);
  EXPECT_EQ(SavedRow(1).Level, 7) << "what the worker's copy held is not trusted after the game wrote the King";

  auto& slot = database->dbManagerUser->Connection();
  king->SetHunger(40);
  farmer->SetHunger(12);
  slot.Execute("CREATE TRIGGER Refuse BEFORE UPDATE ON Playercitizens WHEN NEW.Id = 2 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    engine::LogCapture log;
    citizens->SaveCitizensState(true);
    slot.Background().Wait();
    EXPECT_FALSE(log.Contains("saving the citizens: ")) << "told on the game thread, not the worker";
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("saving the citizens: ")) << "the next frame tells the refusal";
  }
  slot.Execute("DROP TRIGGER Refuse");
  ASSERT_NE(SavedRow(1).Hunger, 40) << "all or none";
  citizens->SaveCitizensState(true);
  data->TakeBackgroundSave(true);
  EXPECT_EQ(SavedRow(1).Hunger, 40);
  EXPECT_EQ(SavedRow(2).Hunger, 12);
}

}  // namespace
