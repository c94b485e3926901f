#include <gtest/gtest.h>

#include <cmath>

#include "PlacementWorld.h"
#include "engine/core/LogCapture.h"
#include "game/kingdom/PlacementCollisionDetection.h"
#include "game/kingdom/PlinthCollection.h"
#include "game/kingdom/PlinthEvents.h"

using engine::Vector3;
using placement_test::PlacementWorld;

namespace {

using Placement = PlacementWorld;

// Where the house may go: the preview's tint after a few frames there, and a confirm that is
// refused without changing anything wherever the tint is red.
TEST_F(Placement, ValidityTable) {
  struct Case {
    const char* what;
    float x, z;
    bool expected;
    float height = 10.0f;
    bool noCondition = false;
    bool onlyEnviroment = false;
  };
  const Case cases[] = {
      {"outside every area", 0, -10, true},
      {"area refusing placement", -34, -30, false},
      {"two areas overlap: the first started decides", -28, -30, false},
      {"area for the house's own type", -21, -30, true},
      {"area for another type only", 30, -30, false},
      {"area for two types, the house's among them", 60, 0, true},
      {"no condition: areas do not apply", -34, -30, true, 10.0f, true},
      {"out of range", 0, -10, false, 40.0f},
      {"beside a house", 13, 0, false},
      {"on a road", -10, 5, true},
      {"over water", 0, 30, false},
      {"over water, environment ignored", 0, 30, true, 10.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const PlinthCondition* condition = prefab->Condition;
    if (c.noCondition) prefab->Condition = nullptr;
    prefab->ShowPreviewPrefab();
    engine->Tick();
    prefab->PreviewPrefab->GetComponent<PlacementCollisionDetection>()->onlyEnviroment = c.onlyEnviroment;
    placement->SelectPrefab(prefab);
    placement->ChangeMode(PlinthModeEnum::Placement);
    AimAt(c.x, c.z, c.height);
    ASSERT_TRUE(placement->CurrentPreview);
    EXPECT_EQ(Green(), c.expected);
    const Vector3 at = placement->CurrentPreview->transform()->position();
    EXPECT_FLOAT_EQ(at.x, std::nearbyint(c.x));
    EXPECT_FLOAT_EQ(at.z, std::nearbyint(c.z));

    int placed = 0;
    manager->placedPrefabEvent.Subscribe([&placed] { ++placed; });
    EXPECT_EQ(placement->PlacePrefab(), c.expected);
    if (!c.expected) {
      engine->RunFrames(3);
      EXPECT_TRUE(placement->CurrentPreview);
      EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::Placement);
      EXPECT_FALSE(manager->lastPlacedPrefab);
      EXPECT_EQ(placed, 0);
    }
    prefab->Condition = condition;
  }
}

// A confirmed placement takes a house from the pool at (x, 0.1, z), named after the descriptor,
// removes the preview, leaves placement and reports once.
TEST_F(Placement, ConfirmSpawnsFromThePoolAtGroundHeightAndReportsOnce) {
  BeginPlacement(-2.4f, -12.6f);
  ASSERT_TRUE(Green());
  int placed = 0;
  manager->placedPrefabEvent.Subscribe([&placed] { ++placed; });
  engine::Ref<engine::GameObject> preview = placement->CurrentPreview;
  ASSERT_TRUE(placement->PlacePrefab());
  EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::None);
  EXPECT_FALSE(placement->CurrentPreview);
  ASSERT_TRUE(engine->RunUntil([&] { return bool(manager->lastPlacedPrefab); }, 10));
  engine->RunFrames(3);
  EXPECT_FALSE(preview);
  EXPECT_EQ(placed, 1);
  engine::GameObject* house = manager->lastPlacedPrefab.get();
  EXPECT_EQ(house->name(), "House");
  EXPECT_EQ(house->transform()->position(), Vector3(-2, 0.1f, -13));
  ASSERT_EQ(pool->pooledItems.size(), 1u);
  EXPECT_EQ(pool->pooledItems[0].front().get(), house);
  // A second confirm has nothing to place.
  EXPECT_FALSE(placement->PlacePrefab());
}

// The spot under the preview is tested again at the confirm: a preview moved onto a refusing
// area since the last frame is not placed.
TEST_F(Placement, ConfirmTestsThePreviewsPresentPlace) {
  BeginPlacement(0, -10);
  ASSERT_TRUE(placement->CanPlace);
  placement->CurrentPreview->transform()->SetPosition({-34, 0, -30});
  EXPECT_FALSE(placement->PlacePrefab());
  EXPECT_TRUE(placement->CurrentPreview);
}

TEST(PlacementGrid, HalvesGoToTheEvenNeighbourOnEveryAxis) {
  struct Case {
    float size, offset;
    Vector3 in, out;
  };
  for (const Case& c : {Case{1, 0, {2.5f, 3.5f, -2.5f}, {2, 4, -2}}, Case{1, 0, {0.4f, -0.6f, 7.49f}, {0, -1, 7}},
                        Case{2, 1, {4, 2.9f, -1}, {5, 3, -1}}, Case{0.5f, 0, {0.25f, 0.75f, 1.1f}, {0, 1, 1}}}) {
    EXPECT_EQ(PlinthPlacement::PositionToGridPosition(c.size, c.offset, c.in), c.out)
        << c.in.x << " " << c.in.y << " " << c.in.z;
  }
}

// The tint shows the last frame's answer: red when the preview arrives on a free spot, green one
// frame later; the frame the physics pass reports a touch it is red, and green again the frame
// it reports the house left.
TEST_F(Placement, TintLagsOneFrameButCollisionIsRedAtOnce) {
  prefab->ShowPreviewPrefab();
  engine->Tick();
  placement->SelectPrefab(prefab);
  placement->ChangeMode(PlinthModeEnum::Placement);
  origin->SetPosition({0, 10, -10});
  engine->Tick();  // the preview is made
  ASSERT_TRUE(placement->CurrentPreview);
  engine->Tick();  // moved and tinted from the creation's answer, then found placeable
  EXPECT_TRUE(placement->CanPlace);
  EXPECT_FALSE(Green());
  engine->Tick();
  EXPECT_TRUE(Green());

  origin->SetPosition({13, 10, 0});
  for (int frame = 0; frame < 5 && !placement->BuildingCollision; ++frame) engine->Tick();
  ASSERT_TRUE(placement->BuildingCollision);
  EXPECT_FALSE(Green());

  origin->SetPosition({0, 10, -10});
  for (int frame = 0; frame < 5 && placement->BuildingCollision; ++frame) engine->Tick();
  ASSERT_FALSE(placement->BuildingCollision);
  EXPECT_TRUE(Green());
}

TEST_F(Placement, ChangingToTheSameModeRaisesNothingAndKeepsThePreview) {
  BeginPlacement(0, -10);
  std::vector<PlinthModeEnum> raised;
  const auto token = PlinthEvents::OnChangedMode.Subscribe([&raised](PlinthModeEnum m) { raised.push_back(m); });
  engine::Ref<engine::GameObject> preview = placement->CurrentPreview;
  placement->ChangeMode(PlinthModeEnum::Placement);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(placement->CurrentPreview, preview);
  placement->SelectPrefab(nullptr);
  EXPECT_EQ(placement->CurrentPrefab, prefab);

  placement->ChangeMode(PlinthModeEnum::None);
  EXPECT_EQ(raised, std::vector<PlinthModeEnum>{PlinthModeEnum::None});
  EXPECT_FALSE(placement->CurrentPreview);
  PlinthEvents::OnChangedMode.Unsubscribe(token);
}

// Until the preview template has loaded there is no preview and no complaint; once it is there
// the preview appears under the ray.
TEST_F(Placement, ALatePreviewLoadOnlyDelaysThePreview) {
  engine::LogCapture log;
  placement->SelectPrefab(prefab);
  placement->ChangeMode(PlinthModeEnum::Placement);
  AimAt(-2, -12);
  EXPECT_FALSE(placement->CurrentPreview);
  prefab->ShowPreviewPrefab();
  ASSERT_TRUE(engine->RunUntil([&] { return bool(placement->CurrentPreview); }, 10));
  EXPECT_EQ(placement->CurrentPreview->transform()->position(), Vector3(-2, 0, -12));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// Leaving placement returns the entrance marker that followed this preview, and nothing else of
// the particles.
TEST_F(Placement, CancelReturnsOnlyThePreviewsEntranceMarker) {
  BeginPlacement(0, -10);
  auto* marker = engine::GameObject::Create("BuildingEntrance");
  auto* other = engine::GameObject::Create("BuildingEntrance");
  placement->previewEntranceMarker = marker;
  placement->ChangeMode(PlinthModeEnum::None);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(other->activeSelf());
}

// The manager's areas: the first started that reaches the point, skipping switched-off ones; the
// tagged areas gathered at start and again 5 s later.
TEST_F(Placement, NearestAreaIsTheFirstStartedThatReaches) {
  engine->Tick();
  EXPECT_EQ(manager->GetNearestArea({-28, 0, -30})->name(), "AreaA");
  EXPECT_EQ(manager->GetNearestArea({-21, 0, -30})->name(), "AreaB");
  EXPECT_EQ(manager->GetNearestArea({0, 0, 0}), nullptr);
  engine::GameObject::Find("AreaA")->SetActive(false);
  EXPECT_EQ(manager->GetNearestArea({-28, 0, -30})->name(), "AreaB");
  EXPECT_EQ(manager->Areas.size(), 4u);
  Area("AreaE", {0, 0, 80}, true, {});
  engine->RunSeconds(5.2);
  EXPECT_EQ(manager->Areas.size(), 4u);  // AreaA is switched off now
}

// A collection whose entries share an id under different names is dropped with a warning.
TEST_F(Placement, CorruptedCollectionIsDropped) {
  const PlinthCollection* shipped = PlinthCollection::Named("Buildings");
  ASSERT_NE(shipped, nullptr);
  ASSERT_EQ(shipped->Prefabs.size(), 1u);
  EXPECT_FALSE(shipped->IsCorrupted());

  auto* copy = engine::Object::Instantiate(prefab->gameObject());
  copy->GetComponent<PlinthPrefab>()->Name = "Cottage";
  static PlinthCollection broken;
  broken.Prefabs = {prefab, copy->GetComponent<PlinthPrefab>()};
  EXPECT_TRUE(broken.IsCorrupted());

  engine::LogCapture log;
  auto* object = engine::GameObject::Create("SecondManager");
  object->SetActive(false);
  auto* second = object->AddComponent<PlinthManager>();
  second->Collection = &broken;
  object->SetActive(true);
  EXPECT_EQ(second->Collection, nullptr);
  EXPECT_EQ(second->GetPrefab("House"), nullptr);
  EXPECT_TRUE(second->GetAllPrefabs().empty());
  EXPECT_NE(log.Text().find("The collection could not be loaded."), std::string::npos) << log.Text();
}

}  // namespace
