#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlacementWorld.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/ui/Text.h"
#include "game/kingdom/BUildingResourceReqTextModifier.h"
#include "game/kingdom/BuildingButtonEnabler.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/Grow.h"
#include "game/kingdom/PlacementCollisionDetection.h"
#include "game/kingdom/KingdomController.h"

using engine::GameObject;
using engine::Vector3;
using placement_test::PlacementWorld;

namespace {

using PlacementAids = PlacementWorld;

// The preview stays red while any building (roads aside) or water still touches it, whichever
// contact ends first; it turns green only when the last one goes.
TEST_F(PlacementAids, PreviewIsRedUntilTheLastCountingContactEnds) {
  struct Case {
    const char* what;
    float x, z;
    std::vector<const char*> switchedOff;  // in turn; the flag stays set until the last
  };
  for (const Case& c : {Case{"road and shed", -8, 0, {"Road", "Barn"}},
                        Case{"shed and road", -8, 0, {"Barn"}},
                        Case{"shed and water", 5.6f, 30, {"Shed", "Lake"}},
                        Case{"water and shed", 5.6f, 30, {"Lake", "Shed"}}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Box("Barn", {-6, 1, 0}, {2, 2, 2}, "Building");
    Box("Shed", {8, 1, 30}, {2, 2, 2}, "Building");
    BeginPlacement(c.x, c.z);
    ASSERT_TRUE(placement->CurrentPreview);
    ASSERT_TRUE(placement->BuildingCollision) << placement->CurrentPreview->transform()->position().x << " "
                                              << placement->CurrentPreview->transform()->position().y;
    for (std::size_t i = 0; i < c.switchedOff.size(); ++i) {
      GameObject::Find(c.switchedOff[i])->SetActive(false);
      const bool last = i + 1 == c.switchedOff.size();
      for (int frame = 0; frame < 3; ++frame) {
        engine->Tick();
        if (!last) EXPECT_TRUE(placement->BuildingCollision) << "after " << c.switchedOff[i] << ", frame " << frame;
      }
      if (last) EXPECT_FALSE(placement->BuildingCollision);
    }
    EXPECT_TRUE(Green());
  }
}

// Whatever order a physics pass reports them in, one contact's end leaves the others counting;
// a contact switched off no longer counts even before its end is reported.
TEST_F(PlacementAids, OneContactsEndLeavesTheOthersCounting) {
  auto* preview = GameObject::Create("Preview")->AddComponent<PlacementCollisionDetection>();
  ASSERT_EQ(PlinthFirstPersonPlacement::Instance.get(), placement);
  preview->OnTriggerEnter(house);
  preview->OnTriggerEnter(road);
  preview->OnTriggerEnter(lake);
  preview->OnTriggerExit(lake);
  EXPECT_TRUE(placement->BuildingCollision);
  preview->OnTriggerExit(road);
  EXPECT_TRUE(placement->BuildingCollision);
  house->gameObject()->SetActive(false);
  preview->OnTriggerStay(lake);
  EXPECT_TRUE(placement->BuildingCollision);
  preview->OnTriggerExit(lake);
  EXPECT_FALSE(placement->BuildingCollision);
}

// A placed house's ground trigger clears the decorative obstacles it covers and leaves the others.
TEST_F(PlacementAids, APlacedHouseClearsTheObstaclesItCovers) {
  auto obstacle = [](const char* name, Vector3 at) {
    engine::BoxCollider* box = Box(name, at, {1, 1, 1}, "Object_Obstacle");
    return box->gameObject()->AddComponent<engine::NavObstacle>();
  };
  engine::NavObstacle* covered = obstacle("Rock", {-1, 0.5f, -11});
  engine::NavObstacle* aside = obstacle("Bush", {-6, 0.5f, -10});
  BeginPlacement(0, -10);
  ASSERT_TRUE(placement->PlacePrefab());
  ASSERT_TRUE(engine->RunUntil([&] { return bool(manager->lastPlacedPrefab); }, 10));
  engine->RunFrames(2);
  EXPECT_FALSE(covered->gameObject()->activeSelf());
  EXPECT_FALSE(covered->enabled());
  EXPECT_TRUE(aside->gameObject()->activeSelf());
  EXPECT_TRUE(aside->enabled());
}

// Price labels against the kingdom's stock: red below the price, white at it, and left alone
// when the price is 0 or the text is not a number. Opening the menu again checks again.
TEST_F(PlacementAids, PriceLabelsShowWhatTheKingdomCannotPay) {
  auto* kingdom = GameObject::Create("Kingdom")->AddComponent<KingdomController>();
  const engine::Color untouched{0.2f, 0.3f, 0.4f, 1.0f};
  const engine::Color red{1, 0, 0, 1};
  struct Case {
    const char* text;
    int stock;
    engine::Color expected;
  };
  for (const Case& c : {Case{"50", 49, red}, Case{"50", 50, engine::Color::white()}, Case{"50", 51, engine::Color::white()},
                        Case{"1K", 0, untouched}, Case{"", 0, untouched}, Case{"0", 0, untouched},
                        Case{"12 ", 0, untouched}}) {
    SCOPED_TRACE(c.text);
    kingdom->ledger.iron = c.stock;
    kingdom->ledger.wood = 0;
    auto* menu = GameObject::Create("BuildButton");
    menu->SetActive(false);
    auto* iron = GameObject::Create("Iron", menu->transform())->AddComponent<engine::Text>();
    iron->text = c.text;
    iron->color = untouched;
    auto* modifier = menu->AddComponent<BUildingResourceReqTextModifier>();
    modifier->ironRequirement = iron;
    modifier->kingdomControl = kingdom;
    menu->SetActive(true);
    engine->Tick();
    EXPECT_EQ(iron->color, c.expected);
  }

  auto* menu = GameObject::Create("BuildButton");
  auto* wood = GameObject::Create("Wood", menu->transform())->AddComponent<engine::Text>();
  wood->text = "30";
  auto* modifier = menu->AddComponent<BUildingResourceReqTextModifier>();
  modifier->woodRequirement = wood;
  modifier->kingdomControl = kingdom;
  kingdom->ledger.wood = 30;
  engine->Tick();
  EXPECT_EQ(wood->color, engine::Color::white());
  kingdom->ledger.wood = 29;
  menu->SetActive(false);
  menu->SetActive(true);
  EXPECT_EQ(wood->color, red);
}

// The button shows one frame after the menu opens, for accepted kinds of the selected building only.
TEST_F(PlacementAids, ButtonShowsOnlyForAcceptedKindsOfTheSelectedBuilding) {
  auto* selected = GameObject::Create("Selected")->AddComponent<BuildingStats>();
  struct Case {
    std::vector<int> accepted;
    int kind;  // 0: nothing selected
    bool shown;
  };
  for (const Case& c : {Case{{}, 2, false}, Case{{2, 5}, 5, true}, Case{{2}, 2, true}, Case{{2}, 3, false},
                        Case{{2}, 0, false}}) {
    SCOPED_TRACE(c.kind);
    selected->buldingKind = c.kind;
    buildings->selectedBuilding = c.kind ? selected : nullptr;
    auto* menu = GameObject::Create("Menu");
    menu->SetActive(false);
    auto* button = GameObject::Create("Button", menu->transform());
    button->SetActive(!c.shown);
    auto* enabler = menu->AddComponent<BuildingButtonEnabler>();
    enabler->acceptedTypes = c.accepted;
    enabler->obj = button;
    enabler->buildingControl = buildings;
    menu->SetActive(true);
    EXPECT_EQ(button->activeSelf(), !c.shown);  // not before the next frame
    engine->RunFrames(2);
    EXPECT_EQ(button->activeSelf(), c.shown);
  }
}

// The scaffold over a building with 65 ticks left: the time left written back every 30 ticks,
// full height and a complete, visible building at the end. Without a construction time it is
// complete at once.
TEST_F(PlacementAids, ScaffoldGrowsAndWritesTheTimeLeftBack) {
  auto make = [](float constructionTime) {
    auto* building = GameObject::Create("Building");
    building->transform()->SetPosition({4, 0, 4});
    auto* stats = building->AddComponent<BuildingStats>();
    stats->constructionTime = constructionTime;
    stats->buildTimeLeft = 65;
    stats->underConstruction = true;
    building->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    building->AddComponent<engine::BoxCollider>()->size = {4, 3, 5};
    GameObject::Create("Body", building->transform())->AddComponent<engine::MeshRenderer>();
    auto* grow = GameObject::Create("Scaffold")->AddComponent<Grow>();
    grow->target = building;
    grow->StartGrow();
    return grow;
  };
  Grow* grow = make(65);
  auto* stats = grow->target->GetComponent<BuildingStats>();
  auto* body = grow->target->GetComponentInChildren<engine::MeshRenderer>(true);
  engine->RunFrames(30);
  EXPECT_EQ(stats->buildTimeLeft, 35);
  EXPECT_FALSE(body->enabled());
  EXPECT_EQ(grow->transform()->position(), Vector3(4, 0, 4));
  engine->RunFrames(30);
  EXPECT_EQ(stats->buildTimeLeft, 5);
  EXPECT_TRUE(stats->underConstruction);
  engine->RunFrames(6);
  EXPECT_EQ(stats->buildTimeLeft, 0);
  EXPECT_FALSE(stats->underConstruction);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(grow->gameObject()->activeSelf());
  EXPECT_NEAR(grow->transform()->localScale().y, 3.001f, 1e-3f);
  EXPECT_EQ(grow->transform()->localScale().x, 4.0f);

  Grow* instant = make(0);
  engine->RunFrames(2);
  auto* done = instant->target->GetComponent<BuildingStats>();
  EXPECT_FALSE(done->underConstruction);
  EXPECT_EQ(done->buildTimeLeft, 0);
  EXPECT_FALSE(instant->gameObject()->activeSelf());
  EXPECT_TRUE(std::isfinite(instant->transform()->localScale().y));
}

}  // namespace
