#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SystemClock.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/ShiftClock.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

using std::chrono::minutes;

TEST(ShiftClockRule, MinutesSinceAreTheMinutesPartAndAnUnsetStartIsNow) {
  engine::Engine engine;
  const ShiftClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} + std::chrono::hours{8};
  engine::SystemClock::Set(now);
  struct Case {
    minutes ago;
    int expected;
  };
  for (const Case& c : {Case{minutes{0}, 0}, Case{minutes{9}, 9}, Case{minutes{59}, 59}, Case{minutes{65}, 5},
                        Case{minutes{120}, 0}}) {
    ShiftClock::TimePoint start = now - c.ago;
    EXPECT_EQ(ShiftClock::MinutesSince(start), c.expected) << c.ago.count() << " minutes ago";
  }
  ShiftClock::TimePoint unset{};
  EXPECT_EQ(ShiftClock::MinutesSince(unset), 0);
  EXPECT_EQ(unset, now);
}

TEST(UnitTasks, EveryDeclaredTaskHasItsBody) {
  EXPECT_TRUE(engine::TaskRegistry::Problems().empty());
}

// A farmer on the fixture ground with the shipped work and spare trees, ticked by the roster's budget;
// the calendar follows the frames (quarter-second frames, so minutes pass quickly).
class Shift : public citizentest::CitizenGround {
 protected:
  void SetUp() override {
    CitizenGround::SetUp();
    if (HasFatalFailure()) return;
    engine::BehaviourTreeLibrary::SetFolder(std::string(THORNVALE_SHARE_DIR) + "/behaviour");
    citizens->budget.tick = [](engine::BehaviourTree* tree) {
      if (tree) tree->Tick();
    };
    engine.SetFrameStep(0.25);
    engine::SystemClock::FollowFrames();
    engine::Random::InitState(11);
    // A peaceful kingdom: no wave comes while the shift is watched.
    enemies->autowaveInterval_minutes = 1000;
  }
  void TearDown() override {
    engine::SystemClock::UseSystemTime();
    engine::BehaviourTreeLibrary::Clear();
    CitizenGround::TearDown();
  }

  CitizenStats* Farmer(const engine::Vector3& at) {
    CitizenStats* c = Walker(2, at);
    c->gameObject()->SetTag("Citizen");
    for (auto [field, file] : {std::pair{&c->workBehavoiur, "CitizenWork.json"},
                               std::pair{&c->spareBehavoiur, "CitizenSpare.json"}}) {
      auto* tree = c->gameObject()->AddComponent<engine::BehaviourTree>();
      tree->tree = file;
      *field = tree;
    }
    return c;
  }
  // The farmer working at farm 6 with the given shift, spare time and stay at a spot (in minutes).
  CitizenStats* FarmerAtWork(int working, int spare, int stay) {
    BuildingStats* farm = AddBuilding(3);
    farm->id = 6;
    farm->transform()->SetPosition({-20, 0, -20});
    CitizenStats* farmer = Farmer({-18, 0, -18});
    engine.RunFrames(1);
    farmer->workingTimeInterval = working;
    farmer->spareTimeInterval = spare;
    farmer->spareDestinationTimeInterval = stay;
    citizens->CitizenGoToWork(farmer, farm->gameObject());
    engine.RunSeconds(5.0);
    EXPECT_TRUE(farmer->Working());
    return farmer;
  }
};

TEST_F(Shift, ACitizenWorksItsShiftWandersBetweenSpotsAndGoesBackToWork) {
  auto* spots = engine::GameObject::Create("SpareDestinations")->transform();
  // Both spots, and the places within 5 of them, clear of the pond and the walled meadow.
  for (const engine::Vector3& at : {engine::Vector3{-20, 0, 10}, engine::Vector3{0, 0, 22}})
    engine::GameObject::Create("Spot", spots)->transform()->SetPosition(at);
  citizens->DestinationArray = spots;
  CitizenStats* farmer = FarmerAtWork(2, 4, 1);
  ASSERT_TRUE(farmer->Working());

  std::set<int> spotsVisited;
  bool leftWork = false;
  bool backAtWork = false;
  for (int second = 0; second < 10 * 60 && !backAtWork; ++second) {
    engine.RunSeconds(1.0);
    if (!farmer->Working()) leftWork = true;
    if (farmer->ActualSpareDestination >= 0 && farmer->playingAutoAnimation)
      spotsVisited.insert(farmer->ActualSpareDestination);
    backAtWork = leftWork && farmer->Working();
  }
  EXPECT_TRUE(leftWork) << "the shift ended";
  EXPECT_EQ(spotsVisited, (std::set<int>{0, 1})) << "it stayed at both spots";
  EXPECT_TRUE(backAtWork) << "and went back to work when its spare time was over";
  EXPECT_EQ(farmer->WorkBuilding(), 6);
}

// A wave that finds a combatant in its spare time: it fights, and when the wave is over it wanders on and
// goes back to work when its spare time is over. The spot it stood at is given back at the alert, so the
// spots never fill with citizens who left them.
TEST_F(Shift, AFighterCalmedDownAfterAWaveGoesBackToWorkAndGaveItsSpotBack) {
  auto* spots = engine::GameObject::Create("SpareDestinations")->transform();
  engine::GameObject::Create("Spot", spots)->transform()->SetPosition({-20, 0, 10});
  citizens->DestinationArray = spots;
  citizens->spare.DestinationArray = spots;
  citizens->spare.SpareDestinationCrowd.assign(1, 0);
  CitizenStats* farmer = FarmerAtWork(1, 3, 100);
  ASSERT_TRUE(farmer->Working());
  farmer->combatAttitude = true;
  for (int second = 0; second < 5 * 60 && farmer->ActualSpareDestination < 0; ++second) engine.RunSeconds(1.0);
  ASSERT_EQ(farmer->ActualSpareDestination, 0) << "it went to the spot in its spare time";
  ASSERT_EQ(citizens->spare.SpareDestinationCrowd[0], 1);

  farmer->Alert();
  EXPECT_EQ(citizens->spare.SpareDestinationCrowd[0], 0) << "the spot given back";
  EXPECT_EQ(farmer->ActualSpareDestination, -1);
  engine.RunSeconds(5.0);
  farmer->CalmDown();
  bool backAtWork = false;
  for (int second = 0; second < 10 * 60 && !backAtWork; ++second) {
    engine.RunSeconds(1.0);
    backAtWork = farmer->Working();
  }
  EXPECT_TRUE(backAtWork) << "back to work after the wave";
  EXPECT_EQ(farmer->WorkBuilding(), 6);
}

}  // namespace
