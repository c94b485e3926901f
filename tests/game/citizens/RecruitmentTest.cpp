// Recruitment on the first map as shipped: the offers' prices and renewals, the ranks' bonuses, which
// kinds come, the purchase landing with its rows and the kingdom's row, grants and summons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/SingleObjective.h"
#include "engine/ui/TextGraphic.h"
#include "tests/game/citizens/RecruitmentScene.h"

namespace recruitment_test {

using Recruitment = RecruitmentScene;
int Full(const CitizenStats* offer) { return ::Recruitment::FullPrice(offer->unit); }

// Full prices shown at two thirds (rounded up); offer 2 re-rolled at its full price when dearer than offer
// 1, then offer 3 at its own when dearer than offer 2; equal prices stay. Twice in a row, three entries.
TEST_F(Recruitment, PricesDiscountToTwoThirdsAndReRollByTheStrictRule) {
  auto& r = roster->recruitment;
  struct Case {
    int p1, p2, p3;
  };
  for (const Case c : {Case{45, 60, 75}, Case{45, 45, 45}, Case{75, 60, 45}}) {
    SCOPED_TRACE(testing::Message() << c.p1 << "/" << c.p2 << "/" << c.p3);
    SetOffer(1, "Farmer", c.p1);
    SetOffer(2, "Farmer", c.p2);
    SetOffer(3, "Farmer", c.p3);
    const std::vector<int> prices = r.SetRecruitCosts();
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[0], c.p1 - c.p1 / 3);
    const bool reroll2 = c.p1 - c.p1 / 3 < c.p2 - c.p2 / 3;
    EXPECT_EQ(r.newRecruit2->Name() != "Offer2", reroll2);
    const int shown2 = reroll2 ? Full(r.newRecruit2.get()) : c.p2 - c.p2 / 3;
    EXPECT_EQ(prices[1], shown2);
    const bool reroll3 = shown2 < c.p3 - c.p3 / 3;
    EXPECT_EQ(r.newRecruit3->Name() != "Offer3", reroll3);
    EXPECT_EQ(prices[2], reroll3 ? Full(r.newRecruit3.get()) : c.p3 - c.p3 / 3);
  }
  // 45/60/75: the rank-2 re-roll at P, rank 3 re-rolled exactly when P < 50.
  SetOffer(1, "Farmer", 45);
  SetOffer(2, "Farmer", 60);
  SetOffer(3, "Farmer", 75);
  r.SetRecruitCosts();
  EXPECT_EQ(r.newRecruit3->Name() != "Offer3", r.costs[1] < 50);
  r.SetRecruitCosts();
  EXPECT_EQ(r.costs.size(), 3u);
}

// Every six minutes of real time the panel shows the new offers at their own prices, three entries;
// with a menu open the renewal is skipped.
TEST_F(Recruitment, TheTimedRenewalShowsTheNewOffersPricesUnlessAMenuIsOpen) {
  auto& r = roster->recruitment;
  engine->SetFrameStep(1.0);
  std::vector<std::string> names;
  for (int rank = 1; rank <= 3; ++rank) names.push_back(r.Offer(rank)->Name() + r.Offer(rank)->Kind());
  SetOffer(1, "Farmer", 45);
  engine->RunSeconds(::Recruitment::RenewalSeconds + 2);
  ASSERT_NE(r.newRecruit1->Name(), "Offer1") << "renewed";
  ASSERT_EQ(r.costs.size(), 3u);
  const int x = Full(r.newRecruit1.get());
  EXPECT_EQ(r.costs[0], x - x / 3);
  for (int rank = 2; rank <= 3; ++rank) {
    const int full = Full(r.Offer(rank));
    EXPECT_TRUE(r.costs[rank - 1] == full - full / 3 || r.costs[rank - 1] == full) << rank;
  }
  EXPECT_EQ(ui->recruitmentPanel.nct_Cost_Rank[0]->text, std::to_string(r.costs[0]));

  input->ActivateMenu(true);
  SetOffer(1, "Farmer", 45);
  engine->RunSeconds(::Recruitment::RenewalSeconds + 2);
  EXPECT_EQ(r.newRecruit1->Name(), "Offer1") << "skipped while the menu is open";
  input->ActivateMenu(false);
}

// The rank's bonuses at both ends of the source: a table of kind groups, rank 1 adding nothing, the
// rank-3 fisherman's hit points 5 to 20 in fives.
TEST_F(Recruitment, RankBonusesPerKindGroupAtTheEndsOfTheSource) {
  auto& r = roster->recruitment;
  struct Case {
    CitizenKind kind;
    int rank;
    bool top;
    int hp, leadership, combat, farming, fishing, level;
  };
  const Case cases[] = {
      {CitizenKind::Soldier, 2, false, 6, 6, 6, 0, 0, 6},
      {CitizenKind::Soldier, 2, true, 22, 8, 14, 0, 0, 12},
      {CitizenKind::Knight, 3, false, 30, 30, 30, 0, 0, 30},
      {CitizenKind::Knight, 3, true, 70, 45, 70, 0, 0, 45},
      {CitizenKind::Farmer, 3, false, 30, 0, 0, 30, 0, 30},
      {CitizenKind::Farmer, 3, true, 45, 0, 0, 50, 0, 45},
      {CitizenKind::Fisherman, 3, false, 5, 0, 0, 0, 30, 30},
      {CitizenKind::Fisherman, 3, true, 20, 0, 0, 0, 50, 45},
      {CitizenKind::OrcShaman, 2, true, 22, 32, 12, 0, 0, 12},
      {CitizenKind::Witch, 3, true, 0, 0, 0, 0, 0, 45},
      {CitizenKind::Soldier, 1, true, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CitizenKindName(c.kind) << " rank " << c.rank << (c.top ? " top" : " bottom"));
    r.draw = {};
    const UnitSheet base = r.NewCitizen(c.kind, 1, true).unit;
    r.draw = [top = c.top](int a, int b) { return top ? b - 1 : a; };
    const ::Recruitment::Recruit made = r.NewCitizen(c.kind, c.rank, true);
    const UnitSheet& u = made.unit;
    EXPECT_EQ(u.kind, CitizenKindName(c.kind));
    EXPECT_EQ(u.hP - base.hP, c.hp);
    EXPECT_EQ(u.MaxHP, base.MaxHP) << "the maximum stays the base row's on the data";
    EXPECT_EQ(u.leadership - base.leadership, c.leadership);
    EXPECT_EQ(u.combat - base.combat, c.combat);
    EXPECT_EQ(u.farming - base.farming, c.farming);
    EXPECT_EQ(u.fishing - base.fishing, c.fishing);
    EXPECT_EQ(u.level - base.level, c.level);
  }
  r.draw = {};
  EXPECT_TRUE(r.NewCitizen(CitizenKind::Soldier, 2, true).combatAttitude);
  EXPECT_FALSE(r.NewCitizen(CitizenKind::Farmer, 3, true).combatAttitude);
}

// A kingdom of the castle alone is offered farmers only, whatever is drawn; a paid renewal needs more
// than 10 gold.
TEST_F(Recruitment, TheCastleAloneOffersFarmersAndARenewalNeedsMoreThanTenGold) {
  auto& r = roster->recruitment;
  std::set<std::string> kinds;
  for (int i = 0; i < 200; ++i) kinds.insert(r.NewCitizen(r.RandomKind(), 1, false).unit.kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"Farmer", "FemaleFarmer"}));
  EXPECT_FALSE(r.CheckCitizenKindAvailability(CitizenKind::Lich));
  EXPECT_TRUE(r.CheckCitizenKindAvailability(CitizenKind::Golem));

  const std::string before = r.newRecruit1->Name() + std::to_string(r.newRecruit1->Id());
  kingdom->SetGold(10);
  ui->hudCalls.clear();
  roster->NewRecruits();
  EXPECT_EQ(kingdom->Gold(), 10);
  EXPECT_EQ(AdviceCount("USER_ADVISE_NO_GOLD"), 1);
  EXPECT_EQ(r.newRecruit1->Name() + std::to_string(r.newRecruit1->Id()), before);
  kingdom->SetGold(11);
  SetOffer(1, "Farmer", 45);
  roster->NewRecruits();
  EXPECT_EQ(kingdom->Gold(), 1);
  EXPECT_NE(r.newRecruit1->Name(), "Offer1");
}

// No free bed, gold short of the price, or the kingdom at its 1,000 citizens: advice, and nothing paid,
// added or written.
TEST_F(Recruitment, ARefusedPurchaseChangesNothing) {
  struct Case {
    const char* what;
    int housing, gold, citizens;
    const char* advice;
  };
  const int price = roster->recruitment.costs[0];
  for (const Case c : {Case{"no bed", 0, 500, 2, "USER_ADVISE_ACCOMODATION_LACK"},
                       Case{"gold short", 10, price - 1, 2, "USER_ADVISE_NO_GOLD"},
                       Case{"full kingdom", 10, 500, 1000, "USER_ADVISE_MAX_CITIZENS"}}) {
    SCOPED_TRACE(c.what);
    kingdom->SetHousing(c.housing);
    kingdom->SetGold(c.gold);
    kingdom->ledger.nCitizens = c.citizens;
    ui->hudCalls.clear();
    roster->PurchaseCitizen(1);
    engine->RunFrames(10);
    EXPECT_EQ(roster->citizenList.size(), 2u);
    EXPECT_EQ(kingdom->Gold(), c.gold);
    EXPECT_EQ(kingdom->NCitizens(), c.citizens);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM Playercitizens"), 2);
    EXPECT_EQ(AdviceCount(c.advice), 1);
  }
  engine::LogCapture log;
  roster->PurchaseCitizen(4);
  roster->recruitment.costs.clear();
  roster->PurchaseCitizen(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PurchaseCitizen(4)")) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not priced yet")) << log.Text();
  EXPECT_EQ(roster->citizenList.size(), 2u);
}

// A figure the pool hands over frames later: until it joins nothing is paid or written; in the frame it
// joins, its row, its record and the paid kingdom row are in the slot. The bought slot gets a new offer at
// its full price, the others keep theirs, and the population objectives are checked.
TEST_F(Recruitment, APurchaseLandsWithItsRowsAndTheKingdomRowInTheFrameTheFigureJoins) {
  auto& r = roster->recruitment;
  // A woodcutter's figure is not made yet: the pool reads its template first.
  SetOffer(2, "Woodcutter", 40);
  r.newRecruit2->unit.gathering = 20;
  r.costs = {30, 40, 50};
  int checks = 0;
  const EventManager::Listener listener = EventManager::MakeListener([&checks] { ++checks; });
  EventManager::StartListening("CheckPopulationObjectives", listener);
  roster->PurchaseCitizen(2);
  int frames = 0;
  while (roster->citizenList.size() == 2 && frames < 100) {
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM Playercitizens"), 2);
    EXPECT_EQ(Sql("SELECT Gold FROM Kingdom"), 500);
    engine->Tick();
    ++frames;
  }
  EventManager::StopListening("CheckPopulationObjectives", listener);
  ASSERT_EQ(roster->citizenList.size(), 3u);
  EXPECT_GT(frames, 1) << "the pool answered later";
  EXPECT_EQ(SqlText("SELECT Name FROM Playercitizens WHERE Id = 3"), "Offer2");
  EXPECT_EQ(SqlText("SELECT Kind FROM Playercitizens WHERE Id = 3"), "Woodcutter");
  EXPECT_EQ(Sql("SELECT Gathering FROM Playercitizens WHERE Id = 3"), 20);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM PlayerCitizenRecord WHERE Id = 3"), 1);
  EXPECT_EQ(Sql("SELECT Gold FROM Kingdom"), 460);
  EXPECT_EQ(Sql("SELECT NCitizens FROM Kingdom"), 3);
  EXPECT_EQ(Sql("SELECT Housing FROM Kingdom"), 9);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(r.costs[0], 30);
  EXPECT_EQ(r.costs[2], 50);
  EXPECT_EQ(r.costs[1], Full(r.newRecruit2.get()));
  EXPECT_NE(r.newRecruit2->Name(), "Offer2");
  EXPECT_EQ(r.newRecruit1->Id(), 4) << "the offers take the next free id";
  const CitizenStats* bought = roster->citizenList.back().get();
  EXPECT_EQ(bought->Id(), 3);
  EXPECT_EQ(roster->budget.citizenWorkBehaviours.size(), 3u);
  EXPECT_EQ(roster->budget.citizenWorkBehaviours.back(), bought->workBehavoiur);
}

// Two purchases pressed in one frame take two ids and two rows, each paid.
TEST_F(Recruitment, TwoPurchasesInOneFrameTakeTwoIds) {
  SetOffer(1, "Farmer", 30);
  SetOffer(3, "Farmer", 60);
  roster->recruitment.costs = {20, 40, 60};
  roster->PurchaseCitizen(1);
  roster->PurchaseCitizen(3);
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 4; }, 100));
  EXPECT_EQ(roster->citizenList[2]->Id() + roster->citizenList[3]->Id(), 3 + 4);
  EXPECT_EQ(Sql("SELECT COUNT(DISTINCT Id) FROM Playercitizens"), 4);
  EXPECT_EQ(kingdom->Gold(), 500 - 20 - 60);
  EXPECT_EQ(Sql("SELECT Gold FROM Kingdom"), 420);
}

// A write that fails gives the gold back: no citizen, no row, the kingdom as it was.
class RecruitmentFailingSlot : public RecruitmentScene {
  std::string ExtraSlotSql() const override {
    return "CREATE TRIGGER NoNewCitizen BEFORE INSERT ON Playercitizens BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
  }
};
TEST_F(RecruitmentFailingSlot, AFailedWriteUndoesThePurchase) {
  engine::LogCapture log;
  roster->PurchaseCitizen(1);
  engine->RunFrames(30);
  EXPECT_EQ(roster->citizenList.size(), 2u);
  EXPECT_EQ(roster->citizenData->size(), 2u);
  EXPECT_EQ(kingdom->Gold(), 500);
  EXPECT_EQ(kingdom->NCitizens(), 2);
  EXPECT_EQ(kingdom->Housing(), 10);
  EXPECT_EQ(Sql("SELECT Gold FROM Kingdom"), 500);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full")) << log.Text();
}

// A reward's Lich of rank 3 comes though no building brings one, with its rows and the kingdom's count;
// at the maximum it is refused. A summoned squid fights for the kingdom outside the roster: no list, no
// rows, its combat tree kept when a purchase rebuilds the lists.
// A kingdom of 25 citizens (the King, the farmer and 23 more), beds to spare.
class RecruitmentOfTwentyFive : public RecruitmentScene {
  std::string ExtraSlotSql() const override {
    std::string sql = "UPDATE Kingdom SET NCitizens = 25;";
    for (int id = 3; id <= 25; ++id)
      sql += "INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP) VALUES (" + std::to_string(id) +
             ", 'Farmer" + std::to_string(id) + "', 1, 'Human', 'Farmer', 30, 30);"
             "INSERT INTO PlayerCitizenRecord (Id) VALUES (" + std::to_string(id) + ");";
    return sql;
  }
};

// The objective of more than 25 citizens waits at 25 and is done the frame the 26th joins; the next
// rank's (more than 50) is not.
TEST_F(RecruitmentOfTwentyFive, TheTwentySixthCitizenCompletesTheObjectiveOfMoreThanTwentyFive) {
  GameRequirementController* goals = GameController::OfScene()->Requirements.get();
  ASSERT_NE(goals, nullptr);
  // The objectives are filled from the slot five seconds after the start.
  ASSERT_TRUE(engine->RunUntil([goals] { return goals->objectives.size() >= 16; }, 300));
  const auto objective = [goals](int id) -> const SingleObjective* {
    for (const auto& o : goals->objectives)
      if (o && o->Id == id) return o.get();
    return nullptr;
  };
  const SingleObjective* moreThan25 = objective(15);
  const SingleObjective* moreThan50 = objective(16);
  ASSERT_TRUE(moreThan25 && moreThan50);
  ASSERT_EQ(roster->citizenList.size(), 25u);
  EXPECT_FALSE(moreThan25->Status) << "25 is not more than 25";
  SetOffer(1, "Farmer", 30);
  roster->recruitment.costs = {20, 40, 50};
  roster->PurchaseCitizen(1);
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 26; }, 100));
  EXPECT_EQ(kingdom->NCitizens(), 26);
  EXPECT_TRUE(moreThan25->Status);
  EXPECT_FALSE(moreThan50->Status);
}

TEST_F(Recruitment, AGrantedLichAndASummonedSquid) {
  roster->AddSpecificCitizen(CitizenKind::Lich, 3);
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 3; }, 100));
  CitizenStats* lich = roster->citizenList.back().get();
  EXPECT_EQ(lich->Kind(), "Lich");
  EXPECT_TRUE(lich->combatAttitude);
  EXPECT_EQ(lich->GetMaxHP(), lich->HP());
  EXPECT_EQ(SqlText("SELECT Kind FROM Playercitizens WHERE Id = 3"), "Lich");
  EXPECT_EQ(Sql("SELECT NCitizens FROM Kingdom"), 3);
  EXPECT_EQ(kingdom->Housing(), 9);

  kingdom->ledger.nCitizens = 1000;
  ui->hudCalls.clear();
  roster->AddSpecificCitizen(CitizenKind::Lich, 3);
  engine->RunFrames(20);
  EXPECT_EQ(roster->citizenList.size(), 3u);
  EXPECT_EQ(AdviceCount("USER_ADVISE_MAX_CITIZENS"), 1);
  kingdom->ledger.nCitizens = 3;

  engine::GameObject* squid = nullptr;
  roster->SummonTemporaryCitizen(CitizenKind::Squid, [&squid](engine::GameObject* figure) { squid = figure; });
  ASSERT_TRUE(engine->RunUntil([&squid] { return squid != nullptr; }, 100));
  const auto* unit = squid->GetComponent<CitizenStats>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Kind(), "Squid");
  EXPECT_FALSE(unit->unit.controlable);
  EXPECT_EQ(squid->tag(), "Citizen") << "on the player's side";
  EXPECT_EQ(roster->citizenList.size(), 3u);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM Playercitizens"), 3);
  const auto& combat = roster->budget.citizenCombatBehaviours;
  const auto holds = [&combat, unit] { return std::count(combat.begin(), combat.end(), unit->combatBehavoiur) == 1; };
  EXPECT_TRUE(holds());
  roster->PurchaseCitizen(1);
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 4; }, 100));
  EXPECT_TRUE(holds()) << "the rebuild keeps the summoned fighter's tree";
  EXPECT_EQ(combat.size(), 5u);
}

// A bought orc archer (a kind listed among the waves') is back as it was after the map is loaded again.
TEST_F(Recruitment, ABoughtOrcArcherComesBackAfterAReload) {
  SetOffer(1, "OrcArcher", 30);
  roster->recruitment.newRecruit1->unit.race = "Orc";
  roster->recruitment.newRecruit1->unit.combat = 12;
  roster->recruitment.costs = {20, 40, 60};
  roster->PurchaseCitizen(1);
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 3; }, 100));
  Load();
  ASSERT_EQ(roster->citizenList.size(), 3u);
  const CitizenStats* archer = roster->GetCitizenById(3);
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ(archer->Kind(), "OrcArcher");
  EXPECT_EQ(archer->Combat(), 12);
  EXPECT_EQ(archer->gameObject()->name().rfind("OrcArcher", 0), 0u) << "the orc archer's own figure";
}

}  // namespace recruitment_test
