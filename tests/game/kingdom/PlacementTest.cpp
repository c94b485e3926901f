#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PlacementWorld.h"
#include "app/ScriptedInput.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/MapLoader.h"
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
    EXPECT_NEAR(at.x, std::nearbyint(c.x), 1e-4);
    EXPECT_NEAR(at.z, std::nearbyint(c.z), 1e-4);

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
  // An area moved (with its parent) is found where it stands now.
  auto* holder = engine::GameObject::Create("Holder");
  engine::GameObject::Find("AreaC")->transform()->SetParent(holder->transform());
  holder->transform()->SetPosition({-30, 0, 30});
  EXPECT_EQ(manager->GetNearestArea({0, 0, 0})->name(), "AreaC");
  EXPECT_EQ(manager->GetNearestArea({30, 0, -30}), nullptr);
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

namespace {

// The first map as its scene has it (the Valley's ground, water and objects), the game camera
// above the middle river, and the placement with the scene's values: the ray through the pointer,
// the grid, a range over all the camera sees.
class FirstMapPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.02);
    input = std::make_unique<engine::InputSystem>(*engine);
    const int index = engine::SceneManager::AddToBuildSettings({"Valley", "", [](engine::Scene scene) {
      engine::SceneReader::ReadScene(nlohmann::json::parse(R"({"map": "Valley", "objects": []})"), scene, "Valley");
    }});
    engine::SceneManager::LoadScene(index);
    engine->RunFrames(2);

    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPositionAndRotation({90, 35, -40}, engine::Quaternion::Euler(60, 0, 0));
    eye->AddComponent<engine::Camera>()->fieldOfView = 55;
    auto* placementObject = engine::GameObject::Create("Placement", eye->transform());
    placement = placementObject->AddComponent<PlinthFirstPersonPlacement>();
    placement->RaycastType = PlinthRaycastOriginEnum::Cursor;
    placement->RaycastLayers = 1;
    placement->PreviewMovementType = PlinthMovementEnum::Grid;
    placement->ActionDistance = 400;
    placement->OutOfRangeDistance = 600;
    engine::GameObject::Create("Controllers")->AddComponent<PlinthManager>();

    auto load = engine::Addressables::LoadAssetAsync<engine::GameObject>("House");
    engine->Tick();
    prefab = load.Result()->GetComponent<PlinthPrefab>();
    prefab->ShowPreviewPrefab();
    engine->Tick();
    placement->SelectPrefab(prefab);
    placement->ChangeMode(PlinthModeEnum::Placement);
  }
  void TearDown() override {
    scripted.reset();
    input.reset();
    engine.reset();
  }

  // Runs until `seconds` of game time since the script began.
  void RunTo(double seconds) {
    while (engine::Time::timeAsDouble() - start < seconds) engine->Tick();
  }
  bool PreviewColourIs(const engine::Color& colour) const {
    for (auto* r : placement->CurrentPreview->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (!(r->color == colour)) return false;
    return true;
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<ScriptedInput> scripted;
  PlinthFirstPersonPlacement* placement = nullptr;
  PlinthPrefab* prefab = nullptr;
  double start = 0.0;
};

// A scripted finger drags the house along the middle river, then across its bank onto open
// ground: red while over the water, green once it stands on the grass, under the finger and on
// the grid all the way.
TEST_F(FirstMapPlacement, DragFromTheRiverOntoFreeGround) {
  std::istringstream text(
      "at 0.2 drag-world 99 -6 99 6 1\n"
      "at 2 drag-world 99 6 80 4 1\n");
  scripted = std::make_unique<ScriptedInput>(*input, engine::InputScript::Parse(text, "drag.txt"));
  start = engine::Time::timeAsDouble();

  RunTo(1.1);
  ASSERT_TRUE(placement->CurrentPreview);
  EXPECT_TRUE(placement->BuildingCollision);
  EXPECT_TRUE(PreviewColourIs(placement->PreviewRedColor));
  const Vector3 overWater = placement->CurrentPreview->transform()->position();
  EXPECT_NEAR(overWater.x, 99, 1.01);
  EXPECT_EQ(overWater, PlinthPlacement::PositionToGridPosition(1, 0, overWater));

  RunTo(3.5);
  EXPECT_EQ(scripted->exitCode(), 0);
  EXPECT_FALSE(placement->BuildingCollision);
  EXPECT_FALSE(placement->OutOfRange);
  EXPECT_TRUE(placement->CanPlace);
  EXPECT_TRUE(PreviewColourIs(placement->PreviewGreenColor));
  const Vector3 onGround = placement->CurrentPreview->transform()->position();
  EXPECT_NEAR(onGround.x, 80, 1.01);
  EXPECT_NEAR(onGround.z, 4, 1.01);
  EXPECT_EQ(onGround, PlinthPlacement::PositionToGridPosition(1, 0, onGround));
}

}  // namespace

namespace {

// The confirm button lies over the ground too: a finger on it leaves the preview where the drag left
// it, instead of moving the house under the button.
TEST_F(FirstMapPlacement, AFingerOnTheInterfaceLeavesThePreviewWhereItWas) {
  engine::EventSystem uiEvents(*input);
  engine::SceneReader::ReadScene(nlohmann::json::parse(R"({"objects": [{"name": "Panel",
      "components": [{"type": "Canvas"}],
      "children": [{"name": "Confirm", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 0], "sizeDelta": [0, 200]}},
        {"type": "Image"}, {"type": "Button"}]}]}]})"),
                                 engine::SceneManager::GetActiveScene(), "panel.json");
  std::istringstream text(
      "at 0.2 drag-world 99 6 80 4 1\n"
      "at 2 tap 640 50\n");
  scripted = std::make_unique<ScriptedInput>(*input, engine::InputScript::Parse(text, "confirm.txt"));
  start = engine::Time::timeAsDouble();
  RunTo(1.9);
  ASSERT_TRUE(placement->CurrentPreview);
  const Vector3 dragged = placement->CurrentPreview->transform()->position();
  EXPECT_NEAR(dragged.x, 80, 1.01);
  RunTo(2.5);
  EXPECT_EQ(scripted->exitCode(), 0);
  EXPECT_EQ(placement->CurrentPreview->transform()->position(), dragged);
}

}  // namespace
