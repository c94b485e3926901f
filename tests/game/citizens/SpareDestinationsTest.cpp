// The spare-time spots: ten citizens a spot, a citizen's count moved from its old spot to the new one,
// nothing to take leaving it where it stands in one call, and the spots the spare-time buildings add.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/SpareDestinations.h"
#include "game/kingdom/BuildingStats.h"

namespace spare_test {

// The suite carries the class's own name.
class SpareDestinations : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine::Random::InitState(3);
    Fresh();
  }
  // No spot, and a citizen holding none where it stands.
  void Fresh() {
    spots = ::SpareDestinations{};
    spots.DestinationArray = engine::GameObject::Create("DestinationArray")->transform();
    citizen = engine::GameObject::Create("Citizen")->AddComponent<CitizenStats>();
    citizen->transform()->SetPosition(Here);
  }
  // One spot for each count, the spot i at (10 i, 0, 0).
  void Spots(const std::vector<int>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i)
      engine::GameObject::Create("Spot", spots.DestinationArray.get())
          ->transform()
          ->SetPosition(At(static_cast<int>(i)));
    spots.SpareDestinationCrowd = counts;
  }
  static engine::Vector3 At(int spot) { return {10.0f * static_cast<float>(spot), 0, 0}; }
  BuildingStats* Building(int kind, const engine::Vector3& door) {
    engine::GameObject* object = engine::GameObject::Create("Building");
    auto* stats = object->AddComponent<BuildingStats>();
    stats->buldingKind = kind;
    engine::Transform* entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    entrance->SetPosition(door);
    stats->entrance = entrance;
    return stats;
  }

  inline static const engine::Vector3 Here{-7, 0, -7};
  std::unique_ptr<engine::Engine> engine;
  ::SpareDestinations spots;
  CitizenStats* citizen = nullptr;
};

// Each case: the counts, the spot the citizen holds (-1 none), whether its present destination is spot 0,
// then the spot it must get (-1: its own place) and the counts after.
TEST_F(SpareDestinations, ATableOfCrowdsAndTheSpotEachCitizenGets) {
  struct Case {
    const char* what;
    std::vector<int> counts;
    int held;
    bool headingForSpot0;
    int expected;
    std::vector<int> after;
  };
  const std::vector<Case> cases = {
      {"a spot of 9 takes a tenth", {9}, -1, false, 0, {10}},
      {"a spot of 10 refuses", {10, 3}, -1, false, 1, {10, 4}},
      {"spot 2 to 5 moves one count", {10, 10, 4, 10, 10, 0}, 2, false, 5, {10, 10, 3, 10, 10, 1}},
      {"all full: its own place", {10, 10, 10}, -1, false, -1, {10, 10, 10}},
      {"the only spot its present destination: its own place", {0}, -1, true, -1, {0}},
      {"no spot at all: its own place", {}, -1, false, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Spots(c.counts);
    citizen->ActualSpareDestination = c.held;
    citizen->autoDestination = c.headingForSpot0 ? At(0) : Here;
    const engine::Vector3 got = spots.SelectRandomSpareDestination(*citizen);
    EXPECT_EQ(got, c.expected < 0 ? Here : At(c.expected));
    EXPECT_EQ(spots.SpareDestinationCrowd, c.after);
    EXPECT_EQ(citizen->ActualSpareDestination, c.expected < 0 ? c.held : c.expected);
  }
}

// Every spot can be drawn, the last one too.
TEST_F(SpareDestinations, TheLastSpotCanBeDrawn) {
  Spots({0, 0, 0});
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) {
    citizen->ActualSpareDestination = -1;
    citizen->autoDestination = Here;
    spots.SpareDestinationCrowd = {0, 0, 0};
    spots.SelectRandomSpareDestination(*citizen);
    drawn.insert(citizen->ActualSpareDestination);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// Each market, inn, tournament or airship field adds a spot at its door, a second market a second one; other
// buildings add none; a removed building's spot stays where its door was.
TEST_F(SpareDestinations, SpareTimeBuildingsAddSpotsThatOutliveThem) {
  Spots({0});
  spots.CheckNewSpareDestination(*Building(15, {30, 0, 0}));
  BuildingStats* second = Building(15, {40, 0, 5});
  spots.CheckNewSpareDestination(*second);
  spots.CheckNewSpareDestination(*Building(4, {50, 0, 0}));
  ASSERT_EQ(spots.SpareDestinationCrowd.size(), 3u);
  ASSERT_EQ(spots.DestinationArray->childCount(), 3);
  EXPECT_EQ(spots.DestinationArray->GetChild(2)->position(), (engine::Vector3{40, 0, 5}));
  engine::GameObject::Destroy(second->gameObject());
  engine->RunFrames(1);
  ASSERT_EQ(spots.DestinationArray->childCount(), 3);
  EXPECT_EQ(spots.DestinationArray->GetChild(2)->position(), (engine::Vector3{40, 0, 5}));
}

}  // namespace spare_test
