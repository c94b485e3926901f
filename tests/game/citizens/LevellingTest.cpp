#include <gtest/gtest.h>

#include <string>

#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenLevelUp.h"
#include "game/citizens/SkillManager.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/game/citizens/RecruitmentScene.h"

namespace {

// Levels from work: the levelling on the roster's object, the workplace's lesson, the caps, the time away.
class LevellingTest : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    skills = citizens->gameObject()->AddComponent<SkillManager>();
    farm = Workplace(7, "BUILDING_FARM", &BuildingLedger::food, 5);
  }
  BuildingStats* Workplace(int id, const std::string& name, int BuildingLedger::*rate, int value, int kind = 3) {
    BuildingStats* b = AddBuilding(kind);
    b->id = id;
    b->SetName(name);
    if (rate) b->ledger.*rate = value;
    return b;
  }
  CitizenStats* Worker(int id, int level, int work, const std::string& kind = "Farmer", int hp = 50, int maxHP = 100) {
    CitizenStats* c = AddCitizen(id, kind, "Wat", level);
    c->SetWorkBuilding(work);
    c->SetMaxHP(maxHP);
    c->SetHP(hp);
    return c;
  }
  SkillManager* skills = nullptr;
  BuildingStats* farm = nullptr;
};

// A check a minute adds a minute of work to each citizen with a workplace: level 10 learns at the second
// (120 > 80 s), level 100 at the fifth (300 > 260 s), a jobless citizen never.
TEST_F(LevellingTest, WorkTimeLevelsUpAtTheThresholdOfTheLevel) {
  CitizenStats* young = Worker(1, 10, 7);
  CitizenStats* old = Worker(2, 100, 7);
  CitizenStats* idle = Worker(3, 10, 0);
  engine.RunSeconds(3.0 + 60.0 + 1.0);
  EXPECT_EQ(young->Level(), 10) << "first check";
  engine.RunSeconds(60.0);
  EXPECT_EQ(young->Level(), 11) << "second check";
  EXPECT_EQ(young->Workedtime(), 0.0f);
  EXPECT_EQ(old->Level(), 100);
  engine.RunSeconds(180.0);
  EXPECT_EQ(old->Level(), 101) << "fifth check";
  EXPECT_EQ(idle->Level(), 10);
  EXPECT_EQ(idle->Workedtime(), 0.0f);
  EXPECT_EQ(young->Farming(), young->Level() - 10) << "a point of farming a level";
}

// The caps: 150 in play, 120 for the time away; a citizen at 150 hit points or more gains none.
TEST_F(LevellingTest, LevelsAndHitPointsStopAtTheirCaps) {
  CitizenStats* c = Worker(1, 149, 7);
  c->record.VeteranBadge = true;
  skills->CitizenLevelUP(*c);
  skills->CitizenLevelUP(*c);
  EXPECT_EQ(c->Level(), 150);
  EXPECT_EQ(c->HP(), 51);
  EXPECT_EQ(c->GetMaxHP(), 101) << "one level, one hit point";

  CitizenStats* away = Worker(2, 119, 7);
  citizens->CitizenLevelUP(*away);
  citizens->CitizenLevelUP(*away);
  EXPECT_EQ(away->Level(), 120);

  CitizenStats* strong = Worker(3, 10, 7, "Farmer", 150, 200);
  skills->CitizenLevelUP(*strong);
  EXPECT_EQ(strong->HP(), 150);
  EXPECT_EQ(strong->GetMaxHP(), 200);
  CitizenStats* sturdy = Worker(4, 10, 7, "Farmer", 120, 200);
  citizens->CitizenLevelUP(*sturdy);
  EXPECT_EQ(sturdy->GetMaxHP(), 200) << "120 hit points is the time away's cap";
  skills->CitizenLevelUP(*sturdy);
  EXPECT_EQ(sturdy->GetMaxHP(), 201);
}

// The lesson of each workplace, the first matching row; a removed workplace teaches nothing.
TEST_F(LevellingTest, TheWorkplaceTeachesItsSkill) {
  struct Case {
    const char* name;
    int BuildingLedger::*rate;
    int value;
    int UnitSheet::*skill;
    int gained;
  };
  const Case cases[] = {
      {"BUILDING_FARM", &BuildingLedger::food, 5, &UnitSheet::farming, 1},
      {"BUILDING_DOCK", &BuildingLedger::food, 5, &UnitSheet::fishing, 1},
      {"BUILDING_LUMBERMILL", &BuildingLedger::wood, 5, &UnitSheet::gathering, 1},
      {"BUILDING_IRONMINE", &BuildingLedger::iron, 5, &UnitSheet::mining, 1},
      {"BUILDING_MARKET", &BuildingLedger::gold, 5, &UnitSheet::trade, 1},
      {"BUILDING_ARENA", &BuildingLedger::gold, 5, &UnitSheet::leadership, 2},
      {"BUILDING_FORGE", &BuildingLedger::gold, 5, &UnitSheet::craft, 1},
      {"BUILDING_TRAININGFIELD", &BuildingLedger::gold, -5, &UnitSheet::combat, 2},
      {"BUILDING_CHURCH", &BuildingLedger::faith, 5, &UnitSheet::leadership, 1},
  };
  int id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workplace(id, c.name, c.rate, c.value);
    CitizenStats* worker = Worker(id, 10, id, "Farmer", 100, 100);
    skills->CitizenLevelUP(*worker);
    EXPECT_EQ(worker->unit.*c.skill, c.gained);
    EXPECT_LE(worker->HP(), worker->GetMaxHP());
    ++id;
  }
  Workplace(40, "BUILDING_TAVERN", &BuildingLedger::gold, 5);
  CitizenStats* barman = Worker(40, 10, 40);
  skills->CitizenLevelUP(*barman);
  EXPECT_EQ(barman->Trade() + barman->Craft() + barman->Combat(), 0) << "gold under another name teaches nothing";

  CitizenStats* orphan = Worker(41, 10, 99);
  skills->CitizenLevelUP(*orphan);
  EXPECT_EQ(orphan->Level(), 11);
  EXPECT_EQ(orphan->Farming(), 0) << "a removed workplace is not the first building";
}

// The time away: under an hour nothing, an hour or a week one level for each working citizen only.
TEST_F(LevellingTest, TheTimeAwayGivesOneLevelToTheWorking) {
  CitizenStats* working = Worker(1, 10, 7);
  working->SetWorking(true);
  CitizenStats* walking = Worker(2, 10, 7);
  citizens->CitizenImproveSkillOffline(59);
  EXPECT_EQ(working->Level(), 10);
  citizens->CitizenImproveSkillOffline(60);
  EXPECT_EQ(working->Level(), 11);
  citizens->CitizenImproveSkillOffline(10080);
  EXPECT_EQ(working->Level(), 12) << "a week is one level";
  EXPECT_EQ(walking->Level(), 10);
}

// A soldier reaching 50 takes its warrior badge before the resource badges are checked: its 10 combat
// make the training field's badge in the same level-up.
TEST_F(LevellingTest, TheClassBadgeComesBeforeTheResourceBadges) {
  Workplace(30, "BUILDING_TRAININGFIELD", &BuildingLedger::gold, -5, 10);
  CitizenStats* soldier = Worker(1, 49, 30, "Soldier", 100, 100);
  soldier->SetCombat(29);
  skills->CitizenLevelUP(*soldier);
  EXPECT_TRUE(soldier->record.WarriorBadge);
  EXPECT_TRUE(soldier->record.TrainingBadge);
  EXPECT_EQ(soldier->Combat(), 29 + 2 + 10 + 10);
}

// The first map as shipped, continued with Sancho (level 10, farming 30, 10 hit points of 10) working in a
// farm beside the castle and the King idle.
class LevellingOnTheFirstMap : public RecruitmentScene {
  std::string ExtraSlotSql() const override {
    return "UPDATE Playercitizens SET Level = 10, Farming = 30, Workbuilding = 2 WHERE Id = 2;"
           "INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1) VALUES (2, 4, 0, -55, 2);";
  }
};

// The scene's own levelling checks a minute at a time: the farmer has not learnt at the first check
// (60 of the 80 s level 10 asks), levels up at the second with a point of farming from its farm and a
// hit point more, and the idle King never does.
TEST_F(LevellingOnTheFirstMap, TheFarmerLevelsUpAtTheSecondCheckAndTheIdleKingNever) {
  ASSERT_NE(roster->GetComponent<SkillManager>(), nullptr) << "the roster's object carries the levelling";
  ASSERT_GE(roster->citizenList.size(), 2u);
  CitizenStats* king = roster->citizenList[0].get();
  CitizenStats* sancho = roster->citizenList[1].get();
  ASSERT_EQ(sancho->Id(), 2);
  ASSERT_EQ(sancho->WorkBuilding(), 2);
  const int kingLevel = king->Level();
  const int maxHP = sancho->GetMaxHP();
  // Frames of a third of a second, the longest a frame may take of game time.
  engine->SetFrameStep(1.0 / 3.0);
  ASSERT_TRUE(engine->RunUntil([sancho] { return sancho->Workedtime() > 0.0f; }, 400)) << "a first check";
  EXPECT_FLOAT_EQ(sancho->Workedtime(), 60.0f);
  EXPECT_EQ(sancho->Level(), 10);
  ASSERT_TRUE(engine->RunUntil([sancho] { return sancho->Level() == 11; }, 190))
      << "the second check; worked " << sancho->Workedtime() << " s, level " << sancho->Level() << ", work "
      << sancho->WorkBuilding();
  EXPECT_FLOAT_EQ(sancho->Workedtime(), 0.0f);
  EXPECT_EQ(sancho->Farming(), 31);
  EXPECT_EQ(sancho->GetMaxHP(), maxHP + 1);
  EXPECT_EQ(king->Level(), kingLevel);
}

}  // namespace
