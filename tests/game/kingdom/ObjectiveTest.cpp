#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "game/combat/MountController.h"
#include "tests/game/kingdom/ObjectiveScene.h"

// The objectives on the shipped game data and a working copy of slot 1: completion by the bus keys, the
// save of each change, the claim and its rewards.
namespace {

using kingdomtest::ObjectiveScene;
using Objectives = ObjectiveScene;

TEST_F(Objectives, PlacingAHouseCompletesObjectiveOneAndWritesItsStatus) {
  RunToFill();
  ASSERT_EQ(Objective(0).Id, 1);
  ASSERT_FALSE(Objective(0).Status);
  AddBuilding(3);
  // Enough people for objective 15 too, but only the building objectives are checked on this key.
  kingdom->SetNCitizens(30);
  EventManager::TriggerEvent("CheckBuildingObjectives");

  EXPECT_TRUE(Objective(0).Status);
  EXPECT_TRUE(SavedObjective(1).Status);
  EXPECT_FALSE(SavedObjective(1).ClaimedReward);
  EXPECT_FALSE(SavedObjective(2).Status) << "no farm stands";
  EXPECT_FALSE(SavedObjective(15).Status) << "a building check leaves the population objectives alone";
  EXPECT_EQ(AnalyticsCount("Objective Acomplished: House"), 1);

  EventManager::TriggerEvent("CheckPopulationObjectives");
  EXPECT_TRUE(SavedObjective(15).Status);
  EXPECT_FALSE(SavedObjective(16).Status);
  // A done objective is not finished again.
  EventManager::TriggerEvent("CheckBuildingObjectives");
  EXPECT_EQ(AnalyticsCount("Objective Acomplished: House"), 1);
}

TEST_F(Objectives, AConditionMetBeforeTheFillCompletesRightAfterIt) {
  AddBuilding(3);
  engine.RunSeconds(2);
  // Raised before the objectives are filled: nothing to check yet.
  EventManager::TriggerEvent("CheckBuildingObjectives");
  EXPECT_FALSE(SavedObjective(1).Status);
  RunToFill();
  EXPECT_TRUE(Objective(0).Status);
  EXPECT_TRUE(SavedObjective(1).Status);
}

TEST_F(Objectives, AClaimPaysTheThreeRewardsOnceAndSavesTheKingdomAndTheObjectiveTogether) {
  database->dbManagerUser->Execute("UPDATE Kingdom SET Food = 0");
  RunToFill();
  ASSERT_EQ(kingdom->Food(), 0);
  // Objective 1 pays rewards 1, 1 and 2: 50 + 50 + 100 food.
  ASSERT_EQ(Objective(0).reward1, 1);
  ASSERT_EQ(Objective(0).reward3, 2);

  // An open objective shown and claimed pays nothing.
  requirements->ShowObjective(0);
  requirements->ClaimReward();
  EXPECT_EQ(kingdom->Food(), 0);
  EXPECT_FALSE(SavedObjective(1).ClaimedReward);

  AddBuilding(3);
  EventManager::TriggerEvent("CheckBuildingObjectives");
  requirements->ShowObjective(0);
  EXPECT_EQ(ui->hudCalls.back(), "ShowObjective(OBJ_DES_1, 50, 50, 100, 1, 1, 1)");
  requirements->ClaimReward();
  EXPECT_EQ(kingdom->Food(), 200);
  EXPECT_TRUE(SavedObjective(1).ClaimedReward);
  EXPECT_EQ(SavedKingdom().Food, 200);
  // "Objective Acomplished: " goes at completion and again at the claim.
  EXPECT_EQ(AnalyticsCount("Objective Acomplished: House"), 2);

  // A second tap, and the same objective shown again and claimed: nothing more.
  requirements->ClaimReward();
  requirements->ShowObjective(0);
  requirements->ClaimReward();
  EXPECT_EQ(kingdom->Food(), 200);
  EXPECT_EQ(SavedKingdom().Food, 200);
}

TEST_F(Objectives, AClaimThatCannotBeSavedWritesNothingAndIsUndone) {
  database->dbManagerUser->Execute("UPDATE Kingdom SET Food = 0");
  RunToFill();
  AddBuilding(3);
  EventManager::TriggerEvent("CheckBuildingObjectives");
  // The objective's row can no longer be written: the kingdom's row, written first, must not land alone.
  database->dbManagerUser->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Objectives BEGIN SELECT RAISE(ABORT, 'refused'); END");
  requirements->ShowObjective(0);
  requirements->ClaimReward();
  EXPECT_EQ(SavedKingdom().Food, 0);
  EXPECT_FALSE(SavedObjective(1).ClaimedReward);
  // Undone in the game too: the food a later kingdom save would keep is not there, the claim still waits.
  EXPECT_EQ(kingdom->Food(), 0);
  EXPECT_TRUE(Objective(0).RewardWaiting());
  kingdom->UpdateKingdomStorage();
  EXPECT_EQ(SavedKingdom().Food, 0);
  // Once the slot takes writes again, the claim pays once and lands.
  database->dbManagerUser->Execute("DROP TRIGGER refuse");
  requirements->ClaimReward();
  requirements->ClaimReward();
  EXPECT_EQ(kingdom->Food(), 200);
  EXPECT_EQ(SavedKingdom().Food, 200);
  EXPECT_TRUE(SavedObjective(1).ClaimedReward);
}

// A claim of horses that cannot be saved takes them out of the stable again: kept, they would stay while
// the objective waits to be claimed a second time.
TEST_F(Objectives, ARefusedClaimOfHorsesLeavesTheStableAsItWas) {
  RunToFill();
  requirements->rewards.push_back({98, "Mount", 2});
  SingleObjective& farm = Objective(1);
  farm.reward1 = farm.reward2 = farm.reward3 = 98;
  farm.Status = true;
  const int mounts = kingdom->Mounts();
  database->dbManagerUser->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Objectives BEGIN SELECT RAISE(ABORT, 'refused'); END");
  requirements->ShowObjective(1);
  requirements->ClaimReward();
  EXPECT_TRUE(stable->eventMounts.empty());
  EXPECT_EQ(kingdom->Mounts(), mounts);
  EXPECT_TRUE(farm.RewardWaiting());
  database->dbManagerUser->Execute("DROP TRIGGER refuse");
  requirements->ClaimReward();
  requirements->ClaimReward();
  EXPECT_EQ(stable->eventMounts, std::vector<std::string>(6, "Horse"));
  // Each horse is counted and saved once the stable's addition has run.
  engine.RunSeconds(1.5);
  EXPECT_EQ(SavedKingdom().Mounts, mounts + 6);
}

// Objectives 15 to 20 count the living citizens. A large kingdom spawns its saved citizens one a frame,
// still after the objectives' first checks: they are checked again once all are in.
TEST_F(Objectives, ThePopulationObjectivesAreCheckedAgainOnceTheSavedCitizensAreIn) {
  RunToFill();
  ASSERT_FALSE(Objective(17).Status);
  kingdom->ledger.nCitizens = 16;
  for (int id = 2; id <= 17; ++id) AddCitizen(id, "Soldier");
  EventManager::TriggerEvent("FinishLoadingCitizens");
  EXPECT_TRUE(Objective(17).Status) << "15 soldiers";
  EXPECT_TRUE(SavedObjective(18).Status);
}

TEST_F(Objectives, TheSameRewardTwicePaysTwiceAndAWordOutsideTheTablePaysNothing) {
  RunToFill();
  requirements->rewards.push_back({99, "Science", 500});
  SingleObjective& farm = Objective(1);
  farm.reward1 = farm.reward2 = 7;  // 50 wood, twice
  farm.reward3 = 99;
  farm.Status = true;
  const int wood = kingdom->Wood();
  const int gold = kingdom->Gold();
  requirements->ShowObjective(1);
  requirements->ClaimReward();
  EXPECT_EQ(kingdom->Wood(), wood + 100);
  EXPECT_EQ(kingdom->Gold(), gold);
  EXPECT_TRUE(SavedObjective(2).ClaimedReward);
}

TEST_F(Objectives, EachRewardElementPaysItsFieldAndHasItsIcon) {
  kingdom->SetStorage(10000);
  struct Case {
    const char* element;
    int icon;
    int (KingdomController::*field)() const;
    int paid;  // what 5 of the element adds to the field
  };
  const Case cases[] = {
      {"Food", 1, &KingdomController::Food, 5},        {"Wood", 2, &KingdomController::Wood, 5},
      {"Stone", 3, &KingdomController::Stone, 5},      {"Iron", 4, &KingdomController::Iron, 5},
      {"Gold", 5, &KingdomController::Gold, 5},        {"Housing", 6, &KingdomController::Housing, 5},
      {"Citizen", 7, &KingdomController::NCitizens, 5}, {"Soldier", 8, &KingdomController::NCitizens, 5},
      {"Mount", 9, &KingdomController::Mounts, 5},     {"food", 0, &KingdomController::Food, 0},
      {"", 0, &KingdomController::Gold, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_EQ(GameRequirementController::GetIdByElement(c.element), c.icon);
    const int before = (kingdom->*c.field)();
    requirements->AddKingdomResources(c.element, 5);
    // A mount reaches the kingdom's count once the stable has made it, a moment later.
    if (c.field == &KingdomController::Mounts) engine.RunSeconds(0.2);
    EXPECT_EQ((kingdom->*c.field)(), before + c.paid);
  }
  // The mounts came as horses into the stable, which counted them.
  EXPECT_EQ(stable->eventMounts, std::vector<std::string>(5, "Horse"));
}

TEST_F(Objectives, TheObjectivePanelNeverReadsOutsideItsLists) {
  RunToFill();
  SingleObjective& house = Objective(0);
  house.reward1 = 0;
  house.reward2 = static_cast<int>(requirements->rewards.size()) + 1;
  requirements->ShowObjective(0);
  EXPECT_EQ(ui->hudCalls.back(), "ShowObjective(OBJ_DES_1, , , 100, 0, 0, 1)");
  const std::size_t calls = ui->hudCalls.size();
  for (int position : {-1, static_cast<int>(requirements->objectives.size())}) {
    requirements->ShowObjective(position);
    EXPECT_EQ(requirements->actualobjective.get(), &house) << position;
  }
  EXPECT_EQ(ui->hudCalls.size(), calls);
}

TEST_F(Objectives, TheObjectivesAreSortedByPositionAndMapTheirIdsToConditions) {
  RunToFill();
  EXPECT_EQ(requirements->buildingObjectives.size(), 14u);
  EXPECT_EQ(requirements->populationObjectives.size(), 6u);
  EXPECT_EQ(requirements->populationObjectives.front()->Id, 15);
  EXPECT_EQ(requirements->GetRequirementById(27), Requirement::Building_Plantation);
  EXPECT_EQ(requirements->GetRequirementById(69), Requirement::Combat_Boss_5);
  EXPECT_EQ(requirements->GetRequirementById(75), Requirement::Combat_Casualties_100);
  // Outside 1..75 the last one looked up stays.
  EXPECT_EQ(requirements->GetRequirementById(76), Requirement::Combat_Casualties_100);
  EXPECT_EQ(requirements->GetRequirementById(0), Requirement::Combat_Casualties_100);
}

}  // namespace

#include "game/kingdom/MultiOptionRequirement.h"
#include "game/kingdom/RequirementRestriction.h"

namespace {

using Restrictions = kingdomtest::ObjectiveScene;

// A restricted object and its component, made in the scene (the component takes the hub's requirements
// when it wakes); the object starts as `shown`.
template <class C>
std::pair<engine::GameObject*, C*> Restricted(bool shown, const std::function<void(C&)>& set) {
  engine::GameObject* restricted = engine::GameObject::Create("Restricted");
  restricted->SetActive(shown);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  auto* component = holder->AddComponent<C>();
  component->RestrictedObject = restricted;
  set(*component);
  holder->SetActive(true);
  return {restricted, component};
}

TEST_F(Restrictions, ARequirementShowsOrHidesItsObjectAndAOneOffCheckStopsAfterItsFirstSuccess) {
  RunToFill();
  kingdom->SetGold(50);
  struct Case {
    const char* what;
    bool activateIf, continuous, shownBefore;
    bool shownPoor, shownRich, shownPoorAgain, enabledAtEnd;
  };
  const Case cases[] = {
      // Shown by requirements: hidden while poor, shown once rich, hidden again while it keeps checking.
      {"shown by gold, checking on", true, true, true, false, true, false, true},
      {"shown by gold, one-off", true, false, true, false, true, true, false},
      // Hidden by requirements: a failed check leaves the object as it was.
      {"hidden by gold, checking on", false, true, true, true, false, false, true},
      {"hidden by gold, one-off", false, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kingdom->SetGold(50);
    auto [object, restriction] = Restricted<RequirementRestriction>(c.shownBefore, [&](RequirementRestriction& r) {
      r.req = Requirement::Resources_Gold;
      r.amount = 100;
      r.activateIfRequirements = c.activateIf;
      r.continuousCheck = c.continuous;
    });
    EXPECT_EQ(object->activeSelf(), c.shownBefore) << "nothing before the next frame";
    engine.RunFrames(1);
    EXPECT_EQ(object->activeSelf(), c.shownPoor);
    kingdom->SetGold(150);
    restriction->StartCheck();
    EXPECT_EQ(object->activeSelf(), c.shownRich);
    kingdom->SetGold(50);
    restriction->StartCheck();
    EXPECT_EQ(object->activeSelf(), c.shownPoorAgain);
    EXPECT_EQ(restriction->enabled(), c.enabledAtEnd);
  }
}

TEST_F(Restrictions, ASecondRequirementMustHoldTooAndAnyOptionOfManyIsEnough) {
  RunToFill();
  kingdom->SetGold(150);
  auto [both, restriction] = Restricted<RequirementRestriction>(true, [](RequirementRestriction& r) {
    r.req = Requirement::Resources_Gold;
    r.req2 = Requirement::Building_Farm;
    r.secondaryRestriction = true;
    r.activateIfRequirements = true;
  });
  engine.RunFrames(1);
  EXPECT_FALSE(both->activeSelf()) << "gold but no farm";
  AddBuilding(4);
  restriction->StartCheck();
  EXPECT_TRUE(both->activeSelf());

  auto [any, options] = Restricted<MultiOptionRequirement>(false, [](MultiOptionRequirement& m) {
    m.Requirements = {Requirement::Building_Mine, Requirement::Building_Farm};
    m.activateIfRequirements = true;
  });
  engine.RunFrames(1);
  EXPECT_TRUE(any->activeSelf()) << "the farm is one of the options";
  buildings->bStatsList.clear();
  options->Check();
  EXPECT_FALSE(any->activeSelf());
  // A flag set by hand counts once, then is cleared.
  options->RequirementsMet = true;
  options->Check();
  EXPECT_TRUE(any->activeSelf());
  EXPECT_FALSE(options->RequirementsMet);
  options->Check();
  EXPECT_FALSE(any->activeSelf());
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/UiPath.h"

namespace {

using ObjectivePanel = kingdomtest::ObjectiveScene;

TEST_F(ObjectivePanel, TheListShowsEachObjectiveAndItsMarkersFollowCompletionAndClaim) {
  RunToFill();
  engine::GameObject* root = panel->placed();
  ASSERT_NE(root, nullptr);
  const auto node = [root](const char* path) {
    engine::GameObject* found = engine::UiPath::Find(root, path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  };
  const auto click = [&](const char* path) {
    auto* button = node(path)->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Click()) << path;
  };
  engine::GameObject* list = node("ObjectivesList");
  engine::GameObject* alert = node("ObjectivesButton/ObjectivesAlertIcon");
  EXPECT_FALSE(list->activeSelf());
  EXPECT_FALSE(alert->activeSelf());
  click("ObjectivesButton");
  ASSERT_TRUE(list->activeSelf());
  // One entry per objective after the hidden template, named by id.
  EXPECT_EQ(list->transform()->childCount(), 1 + static_cast<int>(data->objectives.size()));
  engine::GameObject* first = node("ObjectivesList/Objective1");
  EXPECT_FALSE(node("ObjectivesList/Objective1/rewardavailable")->activeSelf());

  AddBuilding(3);
  EventManager::TriggerEvent("CheckBuildingObjectives");
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_TRUE(node("EventButton")->activeSelf());
  EXPECT_TRUE(node("ObjectivesList/Objective1/rewardavailable")->activeSelf());
  EXPECT_FALSE(node("ObjectivesList/Objective1/finishedObjective")->activeSelf());

  click("ObjectivesList/Objective2");
  EXPECT_TRUE(node("ObjectiveDetails")->activeSelf());
  EXPECT_FALSE(node("ObjectiveDetails/ClaimReward")->activeSelf()) << "the farm is not done";
  ASSERT_TRUE(first->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(ui->hudCalls.back(), "ShowObjective(OBJ_DES_1, 50, 50, 100, 1, 1, 1)");
  EXPECT_TRUE(node("ObjectiveDetails/ClaimReward")->activeSelf());
  EXPECT_FALSE(node("ObjectiveDetails/RewardAlreadyClaimed")->activeSelf());

  click("ObjectiveDetails/ClaimReward");
  EXPECT_TRUE(SavedObjective(1).ClaimedReward);
  EXPECT_FALSE(node("ObjectiveDetails/ClaimReward")->activeSelf());
  EXPECT_TRUE(node("ObjectiveDetails/RewardAlreadyClaimed")->activeSelf());
  EXPECT_FALSE(node("ObjectivesList/Objective1/rewardavailable")->activeSelf());
  EXPECT_TRUE(node("ObjectivesList/Objective1/finishedObjective")->activeSelf());
  EXPECT_FALSE(alert->activeSelf()) << "nothing waits to be claimed";
}

}  // namespace
