// The floating gathering buttons in the first map: a farm's ready food shows a "wheat" button over it
// while the farm is on screen; a tap flies it to the food counter and credits the farm's production once.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/PoolingSystem.h"
#include "game/interface/CameraController.h"
#include "game/interface/ResourcesGatheringUIManager.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Vector3;

// The farm's link holds its button and is enabled while food waits there. A test plays until the
// button shows, taps it and compares the kingdom's ledger before and after the flight, so an
// amount must be read before the tap.
class GatheringButtonsTest : public FirstMapScene {
 protected:
  // A farm at (22, -4), in the start view, with two farmers.
  std::string Slot() const override {
    // The two farmers name building 2 as their Workbuilding and building 2 names them as its
    // workers, so both sides of the tie agree. Citizen 1 stays from the shipped slot, which makes
    // the NCitizens of 3.
    return R"sql(
      UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1, Food = 100, Storage = 5000;
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
        VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 2),
               (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 2);
      INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2)
        VALUES (2, 4, 22, -4, 2, 3);)sql";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    manager = hub->resourceGatherer.get();
    kingdom = hub->kingdomControl.get();
    farm = hub->buildingControl->TryGetBuildingById(2);
    rig = hub->camControl->Rig();
    ASSERT_TRUE(manager && kingdom && farm && rig);
    link = farm->BuildingResourceGatheringLocationController.get();
    ASSERT_TRUE(link);
    home = rig->position();
  }
  // Null while no button is over the farm: before the food is ready, off screen, and after the
  // credit.
  engine::Transform* Shown() const { return link->GatheringButton.get(); }
  // Plays until the farm's button shows (at most two minutes).
  bool WaitForButton() {
    // 1200 steps of 0.1 s make the two minutes; activeInHierarchy also asks that the button's
    // parents are on.
    for (int i = 0; i < 1200 && !(Shown() && Shown()->gameObject()->activeInHierarchy()); ++i) engine->RunSeconds(0.1);
    return Shown() != nullptr;
  }
  void Tap(engine::Transform* button) {
    // The centre is taken once, so the finger lifts where it went down even if the first frame
    // moves the button. Down and up get a frame each, and the click comes from the pair.
    const engine::Vector2 at = engine::RectTransform::ScreenRect(button->gameObject()).center();
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerDown, 0, at));
    engine->Tick();
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerUp, 0, at));
    engine->Tick();
  }
  bool Interactable(engine::Transform* button) const {
    return button->gameObject()->GetComponent<engine::Button>()->interactable;
  }
  // The copies of the manager's pools that are switched on.
  int ShownButtons() const {
    int shown = 0;
    // The pool keeps one list of copies for each kind, in the order of poolingItems.
    for (const auto& copies : manager->GatheringButtonPool->pooledItems)
      for (const auto& copy : copies)
        if (copy && copy->activeSelf()) ++shown;
    return shown;
  }
  void LookAway() {
    // The height is kept; the rig just slides far from the farm at (22, -4).
    rig->SetPosition({-140, rig->position().y, 140});
    engine->RunSeconds(0.2);
  }

  ResourcesGatheringUIManager* manager = nullptr;
  KingdomController* kingdom = nullptr;
  BuildingStats* farm = nullptr;
  VisibleHelpFor3DUILink* link = nullptr;
  engine::Transform* rig = nullptr;
  Vector3 home;
};

TEST_F(GatheringButtonsTest, TheNinePoolsStartWithTwoCopiesEachKeepingTheirName) {
  PoolingSystem* pool = manager->GatheringButtonPool.get();
  ASSERT_TRUE(pool);
  const std::vector<std::string> names{"wheat", "apple", "meat", "fish", "mushroom", "wood", "stone", "gold", "faith"};
  ASSERT_EQ(pool->poolingItems.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(pool->poolingItems[i].prefab->name(), names[i]);
    // At least two, as a pool that may expand can have grown by now.
    ASSERT_GE(pool->pooledItems[i].size(), 2u);
    // A copy must carry the bare prefab name, since the other tests know a button by it.
    EXPECT_EQ(pool->pooledItems[i][0]->name(), names[i]);
  }
  EXPECT_TRUE(pool->poolExpand);
  EXPECT_TRUE(manager->FoodDestination && manager->FaithDestination);
}

TEST_F(GatheringButtonsTest, ATapCreditsTheFarmOnceWhenTheIconArrives) {
  ASSERT_TRUE(WaitForButton()) << "no button over the farm";
  engine::Transform* button = Shown();
  EXPECT_EQ(button->gameObject()->name(), "wheat");
  EXPECT_EQ(ShownButtons(), 1);
  // Over the farm's icon point, width / 17 on a side.
  const Vector3 over = hub->camControl->cam->WorldToScreenPoint(farm->ResourceGatheringIconPosition->position());
  const engine::Rect rect = engine::RectTransform::ScreenRect(button->gameObject());
  EXPECT_NEAR(rect.center().x, over.x, 1.0f);
  EXPECT_NEAR(rect.center().y, over.y, 1.0f);
  // 1280 / 17 is about 75.3 pixels.
  EXPECT_NEAR(rect.width, 1280.0f / 17.0f, 0.5f);

  // The stored food is cut to a whole number, which is what the kingdom is credited.
  const int waiting = static_cast<int>(farm->ledger.overTime[BuildingLedger::Food]);
  ASSERT_GT(waiting, 0);
  const int food = kingdom->ledger.food;
  Tap(button);
  EXPECT_FALSE(Interactable(button)) << "in flight";
  EXPECT_EQ(kingdom->ledger.food, food) << "credited on arrival, not on the tap";
  Tap(button);
  // A flight ends between 0.4 and 0.6 s, as the icon test below shows, so both taps have had their
  // effect by now.
  engine->RunSeconds(0.6);
  EXPECT_EQ(kingdom->ledger.food, food + waiting) << "one credit for two taps";
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->parent(), manager->transform()) << "back in its pool";
  EXPECT_EQ(Shown(), nullptr);
  // Nothing is left to gather, so the link goes off; with food still waiting it stays enabled off
  // screen.
  EXPECT_FALSE(link->enabled());
}

TEST_F(GatheringButtonsTest, AButtonGoesWithTheViewAndComesBackWithIt) {
  ASSERT_TRUE(WaitForButton());
  engine::Transform* first = Shown();
  LookAway();
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "off screen, back to the pool";
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(link->enabled()) << "the production still waits";
  rig->SetPosition(home);
  engine->RunSeconds(0.2);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Shown()->gameObject()->activeSelf());
  // One button, so the copy given back earlier was not left on beside the new one.
  EXPECT_EQ(ShownButtons(), 1);

  // A flight goes on while the farm leaves the view, and is paid.
  const int food = kingdom->ledger.food;
  // Read again, as the farm may have gone on producing since the button first showed.
  const int waiting = static_cast<int>(farm->ledger.overTime[BuildingLedger::Food]);
  engine::Transform* flying = Shown();
  Tap(flying);
  // LookAway plays 0.2 s itself, so with the 0.5 s that follows the flight has 0.7 s to end.
  LookAway();
  engine->RunSeconds(0.5);
  EXPECT_EQ(kingdom->ledger.food, food + waiting);
  EXPECT_FALSE(flying->gameObject()->activeSelf());
}

TEST_F(GatheringButtonsTest, AFarmReadyOffScreenShowsItsButtonWhenPannedTo) {
  LookAway();
  // With no button to look for, the link being enabled is the sign that food is ready.
  for (int i = 0; i < 1200 && !link->enabled(); ++i) engine->RunSeconds(0.1);
  ASSERT_TRUE(link->enabled()) << "the production never got ready";
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(ShownButtons(), 0);
  rig->SetPosition(home);
  engine->RunSeconds(0.2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->gameObject()->name(), "wheat");
}

TEST_F(GatheringButtonsTest, AFarmGoneMidFlightIsNotPaidAndItsButtonGoesBackToThePool) {
  ASSERT_TRUE(WaitForButton());
  engine::Transform* button = Shown();
  const int food = kingdom->ledger.food;
  Tap(button);
  // The farm leaves the list before it is destroyed, so no search of the list meets it when the
  // icon arrives. The farm pointer must not be used after the destroy.
  auto& list = hub->buildingControl->bStatsList;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& b) { return b.get() == farm; }), list.end());
  engine::Destroy(farm->gameObject());
  engine::LogCapture log;
  engine->RunSeconds(0.6);
  EXPECT_EQ(kingdom->ledger.food, food);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "building 2 is gone"));
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->parent(), manager->transform());
}

TEST_F(GatheringButtonsTest, IconsFlyToTheirCounterAndCreditTheirResource) {
  // The icon decides the counter and the resource, the pool which button flies; the last row alone
  // has them differ.
  struct Case {
    const char* icon;
    const char* pool;
    KingdomField field;
    engine::Transform* destination;
  };
  const Case cases[] = {
      {"wheat", "wheat", KingdomField::Food, manager->FoodDestination.get()},
      {"fish", "fish", KingdomField::Food, manager->FoodDestination.get()},
      {"wood", "wood", KingdomField::Wood, manager->WoodDestination.get()},
      {"stone", "stone", KingdomField::Stone, manager->StoneDestination.get()},
      {"gold", "gold", KingdomField::Gold, manager->GoldDestination.get()},
      {"faith", "faith", KingdomField::Faith, manager->FaithDestination.get()},
      {"gems", "apple", KingdomField::Food, nullptr},  // unknown: to the screen's origin, as food
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // An amount of 0 leaves the button where it is until IconToResourcesBar sends it off; the
    // UFO's 150 below starts the flight at once.
    engine::Transform* button = manager->AddGatheringButton(rig, -1, c.pool, 0);
    ASSERT_TRUE(button);
    const int before = *kingdom->ledger.Count(c.field);
    manager->IconToResourcesBar(button, c.icon, -1, 7);
    // Still unpaid at 0.4 s and paid at 0.6 s: the two waits hold the flight's length between
    // them.
    engine->RunSeconds(0.4);
    EXPECT_EQ(*kingdom->ledger.Count(c.field), before);
    engine->RunSeconds(0.2);
    EXPECT_EQ(*kingdom->ledger.Count(c.field), before + 7);
    const Vector3 to = c.destination ? c.destination->gameObject()->GetComponent<engine::RectTransform>()->position()
                                     : Vector3::zero();
    // A button switched off keeps its last place, so its rectangle still tells where it landed.
    const engine::Vector2 at = engine::RectTransform::ScreenRect(button->gameObject()).center();
    EXPECT_NEAR(at.x, to.x, 1.0f);
    EXPECT_NEAR(at.y, to.y, 1.0f);
    EXPECT_FALSE(button->gameObject()->activeSelf());
  }
}

TEST_F(GatheringButtonsTest, TheUfosFaithIsPaidOnArrivalAndBadRequestsGiveNoButton) {
  const int faith = kingdom->ledger.faith;
  engine::Transform* ufo = manager->AddGatheringButton(rig, -1, "faith", 150);
  ASSERT_TRUE(ufo);
  EXPECT_FALSE(Interactable(ufo)) << "already flying";
  EXPECT_EQ(kingdom->ledger.faith, faith);
  engine->RunSeconds(0.6);
  EXPECT_EQ(kingdom->ledger.faith, faith + 150);

  engine::LogCapture log;
  // "gems" passes as an icon above but names no pool, so here the answer is null and an error in
  // the log.
  EXPECT_EQ(manager->AddGatheringButton(rig, -1, "gems", 0), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no button pool named \"gems\""));
  // Without growth the stone pool has its two copies, both still out when the third request comes.
  manager->GatheringButtonPool->poolExpand = false;
  std::vector<engine::Transform*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(manager->AddGatheringButton(rig, -1, "stone", 0));
  EXPECT_TRUE(taken[0] && taken[1]);
  EXPECT_EQ(taken[2], nullptr) << "two copies, no growth";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no button to give"));
}

}  // namespace
