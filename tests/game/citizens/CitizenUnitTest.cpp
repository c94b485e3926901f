/*
 * Checks how single units move between the roster's lists as they work, shelter, die and revive.
 * Each test builds units on the kingdom fixture, calls their state methods directly, then runs
 * frames so that timed work such as the death animation can finish. The assertions read the state
 * shared by the unit, the roster and the kingdom's ledger, so a repeated call shows up as a
 * duplicate entry or an extra death.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

// Citizens of the first map's roster: the hub's roster, the kingdom's counts, one frame a step.
class CitizenUnit : public kingdomtest::KingdomScene {
 protected:
  // Matches by pointer and counts every entry, so a unit listed twice gives 2 instead of passing
  // as present.
  int Outside(const Character* unit) const {
    return static_cast<int>(std::count_if(citizens->citizensOutside.begin(), citizens->citizensOutside.end(),
                                          [unit](const auto& c) { return c.get() == unit; }));
  }
  // Counts 30 frames to a second; the extra frame makes up for the truncation, so 8.0 seconds run
  // 241 frames.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 30.0) + 1); }
};

TEST_F(CitizenUnit, WorkingAndShelteringKeepACitizenOutsideOnceAndAnEnemyNever) {
  CitizenStats* farmer = AddCitizen(2, "Farmer");
  farmer->SetWorking(false);
  farmer->SetWorking(false);
  EXPECT_EQ(Outside(farmer), 1);
  farmer->SetWorking(true);
  EXPECT_EQ(Outside(farmer), 0);
  farmer->SetSheltering(false);
  farmer->SetSheltering(false);
  EXPECT_EQ(Outside(farmer), 1);

  CitizenStats* raider = AddCitizen(3, "OrcSoldier");
  // Set before SetWorking, which would otherwise list the raider as it did the farmer.
  raider->isEnemy = true;
  raider->SetWorking(false);
  EXPECT_EQ(Outside(raider), 0);
}

TEST_F(CitizenUnit, TheBaseUnitDoesNothingAndReportsNoMaximum) {
  auto* unit = engine::GameObject::Create("Unit")->AddComponent<Character>();
  unit->Eat();
  unit->ExitBuilding();
  unit->DieNow();
  EXPECT_EQ(unit->GetMaxHP(), 0);
  EXPECT_FALSE(unit->Dead());
}

TEST_F(CitizenUnit, ARecruitOfferOnTheRosterObjectDrawsItsShiftButWakesNoFigure) {
  engine::GameObject* roster = citizens->gameObject();
  roster->SetName("CitizenController");
  roster->AddComponent<engine::Animator>();
  auto* offer = roster->AddComponent<CitizenStats>();
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->SetActive(false);
  offer->Marker = marker;
  RunSeconds(8.0);
  EXPECT_FALSE(offer->myanimator);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_GE(offer->workingTimeInterval, 10);
  EXPECT_LE(offer->workingTimeInterval, 19);
}

TEST_F(CitizenUnit, ACitizenDiesOnceLeavesTheLivingForTheDeadAndIsPutAway) {
  CitizenStats* farmer = AddCitizen(2, "Farmer");
  farmer->SetMaxHP(120);
  farmer->unit.HP_Bonus = 20;
  farmer->SetHP(0);
  // Puts the farmer on the outside list first, so the later count of 0 proves that death removed
  // it.
  farmer->SetWorking(false);
  engine.RunFrames(1);

  const int deathsBefore = kingdom->ledger.deaths;
  farmer->DieNow();
  farmer->DieNow();
  engine.RunFrames(1);
  EXPECT_TRUE(farmer->Dead());
  // Death takes the bonus off the maximum: 120 - 20 = 100.
  EXPECT_EQ(farmer->GetMaxHP(), 100);
  EXPECT_EQ(citizens->deadCitizenList.size(), 1u);
  EXPECT_FALSE(citizens->IsLiving(farmer));
  EXPECT_EQ(Outside(farmer), 0);
  EXPECT_EQ(kingdom->ledger.deaths, deathsBefore + 1);
  RunSeconds(farmer->unit.dieAnimationInterval + 0.5);
  EXPECT_FALSE(farmer->gameObject()->activeSelf());
  EXPECT_FALSE(farmer->dieprocess());
}

TEST_F(CitizenUnit, TheKingDiesInPlaceAndRevivesToFullHitPoints) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  king->gameObject()->AddComponent<engine::Animator>();
  engine.RunFrames(1);
  king->SetMaxHP(150);
  // With hit points at 0, the 150 read after Revive has to come from the maximum.
  king->SetHP(0);
  king->DieNow();
  RunSeconds(king->unit.dieAnimationInterval + 1.0);
  EXPECT_TRUE(king->gameObject()->activeSelf());
  EXPECT_TRUE(citizens->IsLiving(king));
  ASSERT_TRUE(king->myanimator);
  EXPECT_TRUE(king->myanimator->GetBool(CitizensAnimatorVariables::Get().Die));

  king->Revive();
  EXPECT_EQ(king->HP(), 150);
  EXPECT_FALSE(king->Dead());
  EXPECT_FALSE(king->myanimator->GetBool(CitizensAnimatorVariables::Get().Die));
  // The revived King dies again in full.
  king->DieNow();
  EXPECT_TRUE(king->dieprocess());
}

}  // namespace
