#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ScriptedAds.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/RecordingScreens.h"
#include "game/kingdom/KingdomFixture.h"
#include "game/services/AdsManager.h"

namespace {

using SQL::Tablas::Playercitizens;

// Deaths, the King's game over and the revivals on the first slot's roster (the King, Id 1, and a
// farmer, Id 2), with the menu gate and the camera answered by a stand-in.
class DeathAndRevivalTest : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    kingdom->SetStorage(100000);
    citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(
        database->GetTable<Playercitizens>("Playercitizens"));
    hub->standInScreens = &gate;
    citizens->TakeScreens(*hub);
    engine::Analytics::Clear();
  }
  void TearDown() override { hub->standInScreens = nullptr; }

  CitizenStats* Citizen(int id, const std::string& kind, int level, int maxHP = 100) {
    CitizenStats* c = AddCitizen(id, kind, "Wat", level);
    c->SetMaxHP(maxHP);
    c->SetHP(maxHP);
    return c;
  }
  // A citizen of the dead list, as the loading makes one.
  CitizenStats* Dead(int id, int level, int skill = 10) {
    auto* c = engine::GameObject::Create("Dead")->AddComponent<CitizenStats>();
    c->SetId(id);
    c->SetKind("Farmer");
    c->SetLevel(level);
    c->SetMaxHP(100);
    c->SetDead(true);
    for (int* s : {&c->unit.leadership, &c->unit.combat, &c->unit.farming, &c->unit.gathering, &c->unit.mining,
                   &c->unit.fishing, &c->unit.trade, &c->unit.craft})
      *s = skill;
    citizens->deadCitizenList.emplace_back(c);
    return c;
  }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(gate.calls().begin(), gate.calls().end(), call));
  }
  static std::vector<std::string> Events(engine::Analytics::Kind kind) {
    std::vector<std::string> names;
    for (const auto& sent : engine::Analytics::events())
      if (sent.kind == kind) names.push_back(kind == engine::Analytics::Kind::Ad ? sent.detail : sent.name);
    return names;
  }
  void Resources(int gold, int faith) {
    kingdom->SetGold(gold);
    kingdom->SetFaith(faith);
  }

  RecordingScreens gate;
};

// A worker's death: the dead list, its slot freed, its row written at once without its job.
TEST_F(DeathAndRevivalTest, AWorkerDiesIntoTheDeadListWithItsSlotFreedAndItsRowWritten) {
  Citizen(1, "King", 10);
  BuildingStats* farm = AddBuilding(3);
  farm->id = 7;
  CitizenStats* farmer = Citizen(2, "Farmer", 4);
  farm->HireMe(2);
  farmer->SetWorkBuilding(7);
  engine.RunFrames(1);
  farmer->DieNow();
  engine.RunFrames(1);
  ASSERT_EQ(citizens->deadCitizenList.size(), 1u);
  CitizenStats* copy = citizens->deadCitizenList.front().get();
  EXPECT_EQ(copy->Id(), 2);
  EXPECT_EQ(copy->WorkBuilding(), 0);
  EXPECT_FALSE(citizens->IsLiving(farmer));
  EXPECT_EQ(farm->Worker(0), 0);
  const Playercitizens row = SavedCitizen(2);
  EXPECT_TRUE(row.Dead);
  EXPECT_EQ(row.Workbuilding, 0);
  EXPECT_EQ(Events(engine::Analytics::Kind::Design), std::vector<std::string>{"Citizen Death: Farmer"});
}

// The King's death: the game over and the menu state, the King kept first; a selected citizen dying
// meanwhile leaves the gate closed; the gold revival costs 500 (300 spends all) and a second press
// nothing.
TEST_F(DeathAndRevivalTest, TheKingsDeathEndsTheGameUntilGoldRevivesHim) {
  CitizenStats* king = Citizen(1, "King", 10, 150);
  CitizenStats* farmer = Citizen(2, "Farmer", 4);
  engine.RunFrames(1);
  king->DieNow();
  engine.RunFrames(1);
  EXPECT_EQ(citizens->citizenList.front().get(), king);
  EXPECT_TRUE(citizens->KingIsDead());
  EXPECT_EQ(Calls("ShowGameOver("), std::vector<std::string>{"ShowGameOver(true)"});
  EXPECT_EQ(gate.calls().back(), "ActivateMenu(true)");

  citizens->SelectCitizen(farmer);
  farmer->DieNow();
  engine.RunFrames(1);
  EXPECT_EQ(Count("ActivateMenu(false)"), 0) << "the game over keeps the gate closed";
  EXPECT_EQ(Count("StopFollowingCitizen()"), 1);
  EXPECT_EQ(Calls("SelectedCitizenDied("), std::vector<std::string>{"SelectedCitizenDied()"});

  Resources(300, 0);
  citizens->ReviveKingWithGold();
  EXPECT_FALSE(king->Dead());
  EXPECT_EQ(king->HP(), 150);
  EXPECT_EQ(kingdom->Gold(), 0);
  EXPECT_EQ(Calls("ShowGameOver("), (std::vector<std::string>{"ShowGameOver(true)", "ShowGameOver(false)"}));
  EXPECT_EQ(gate.calls().back(), "ActivateMenu(false)");
  Resources(300, 0);
  citizens->ReviveKingWithGold();
  EXPECT_EQ(kingdom->Gold(), 300) << "the King lives: nothing revived, nothing paid";
  const auto design = Events(engine::Analytics::Kind::Design);
  EXPECT_EQ(std::count(design.begin(), design.end(), "King Revived: Gold"), 1);
}

// The video revival: skipped it revives nobody, a second press while it shows does nothing, watched to
// its end it revives the King for free.
TEST_F(DeathAndRevivalTest, AWatchedVideoRevivesTheKingOnceAndASkippedOneNot) {
  auto* ads = hub->gameObject()->AddComponent<AdsManager>();
  auto videos = std::make_shared<engine::ScriptedAds>();
  videos->holdShows = true;
  ads->UseService(videos);
  CitizenStats* king = Citizen(1, "King", 10);
  engine.RunFrames(1);
  king->DieNow();
  engine.RunFrames(1);
  Resources(700, 0);
  ads->ViewAdToReviveKing();
  ASSERT_TRUE(videos->Answer(engine::AdsService::ShowResult::Skipped));
  EXPECT_TRUE(king->Dead());

  ads->ViewAdToReviveKing();
  ads->ViewAdToReviveKing();
  engine.RunSeconds(4.0);
  EXPECT_TRUE(king->Dead()) << "the video still plays";
  EXPECT_EQ(videos->shows.size(), 2u) << "one video at a time";
  ASSERT_TRUE(videos->Answer(engine::AdsService::ShowResult::Finished));
  EXPECT_FALSE(king->Dead());
  EXPECT_EQ(king->HP(), 100);
  EXPECT_EQ(kingdom->Gold(), 700);
  EXPECT_EQ(ads->requests, 3);
  ads->ViewAdToReviveKing();
  EXPECT_EQ(ads->requests, 3) << "no video while the King lives";
  EXPECT_EQ(Events(engine::Analytics::Kind::Ad),
            (std::vector<std::string>{"ReviveKingShow", "ReviveKingShow", "ReviveKingReward"}));
}

// The revival's price and toll: full at 5 a level keeps nine tenths, partial at 2.5 (compared as a real
// number, spent truncated) keeps half as a skeleton; gold is checked first; level 1 stays 1.
TEST_F(DeathAndRevivalTest, RevivalsPayTheirPriceAndTakeTheirToll) {
  Citizen(1, "King", 10);
  const int counted = kingdom->NCitizens();

  CitizenStats* full = Dead(2, 7);
  Resources(35, 35);
  ASSERT_TRUE(citizens->ReviveCitizen(true, full));
  EXPECT_EQ(kingdom->Gold(), 0);
  EXPECT_EQ(kingdom->Faith(), 0);
  EXPECT_EQ(full->Level(), 6);
  EXPECT_EQ(full->GetMaxHP(), 90);
  EXPECT_EQ(full->HP(), 90);
  EXPECT_EQ(full->Farming(), 9);
  EXPECT_EQ(std::count_if(citizens->citizenList.begin(), citizens->citizenList.end(),
                          [](const auto& c) { return c->Id() == 2; }),
            1);
  EXPECT_EQ(kingdom->NCitizens(), counted + 1) << "booked back among the living";
  Resources(100, 100);
  EXPECT_FALSE(citizens->ReviveCitizen(true, full)) << "no longer among the dead";
  EXPECT_EQ(kingdom->Gold(), 100);

  CitizenStats* raised = Dead(3, 7);
  Resources(17, 18);
  EXPECT_FALSE(citizens->ReviveCitizen(false, raised));
  Resources(18, 17);
  EXPECT_FALSE(citizens->ReviveCitizen(false, raised));
  EXPECT_EQ(Advice(), (std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD"),
                                                AdviceOf("USER_ADVISE_INSUFFICIENT_FAITH")}));
  Resources(17, 17);
  EXPECT_FALSE(citizens->ReviveCitizen(false, raised)) << "17 is short of 17.5";
  Resources(18, 18);
  ASSERT_TRUE(citizens->ReviveCitizen(false, raised));
  EXPECT_EQ(kingdom->Gold(), 1);
  EXPECT_EQ(kingdom->Faith(), 1);
  EXPECT_EQ(raised->Level(), 3);
  EXPECT_EQ(raised->Kind(), "Skeleton");
  EXPECT_EQ(raised->GetMaxHP(), 50);

  for (const bool kind : {true, false}) {
    CitizenStats* novice = Dead(kind ? 4 : 5, 1);
    Resources(10, 10);
    ASSERT_TRUE(citizens->ReviveCitizen(kind, novice));
    EXPECT_EQ(novice->Level(), 1);
  }
}

// Taking a citizen of a kind: the least levelled below 150 after the King, the first on a tie; the
// King's kind takes nobody.
TEST_F(DeathAndRevivalTest, TakingAKindTakesTheLeastLevelledFirstAndNeverTheKing) {
  CitizenStats* king = Citizen(1, "King", 10);
  CitizenStats* master = Citizen(2, "Farmer", 150);
  CitizenStats* first = Citizen(3, "Farmer", 12);
  CitizenStats* second = Citizen(4, "Farmer", 12);
  engine.RunFrames(1);
  citizens->KillSpecificKindCitizen("King");
  citizens->KillSpecificKindCitizen("Miner");
  EXPECT_FALSE(king->Dead());
  citizens->KillSpecificKindCitizen("Farmer");
  EXPECT_TRUE(first->Dead());
  EXPECT_FALSE(second->Dead());
  engine.RunFrames(1);
  citizens->KillSpecificKindCitizen("Farmer");
  citizens->KillSpecificKindCitizen("Farmer");
  EXPECT_TRUE(second->Dead());
  EXPECT_FALSE(master->Dead()) << "level 150 is spared";
}

}  // namespace
