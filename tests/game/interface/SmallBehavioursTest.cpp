// The small behaviours the scenes place on elements, each on its own little fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/FollowGameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Scrollbar.h"
#include "game/interface/AssignCameraToCanvas.h"
#include "game/interface/CameraController.h"
#include "game/interface/DestroyAfter.h"
#include "game/interface/DisableObject.h"
#include "game/interface/EnableAfter.h"
#include "game/interface/EnableComponent.h"
#include "game/interface/EnableIFName.h"
#include "game/interface/EnableIFName_2.h"
#include "game/interface/EnableIFObject.h"
#include "game/interface/ExampleClass.h"
#include "game/interface/ExpandLayoutGroup.h"
#include "game/interface/GridAdaptCells.h"
#include "game/interface/LayoutForceExpand.h"
#include "game/interface/MeshCombine.h"
#include "game/interface/MoveOnUI.h"
#include "game/interface/ResetScrollbar.h"
#include "game/interface/Rotate.h"
#include "game/interface/RotationFix.h"
#include "game/interface/SwapSprites.h"
#include "game/interface/UIAnimation.h"
#include "game/interface/SunMoon.h"
#include "game/interface/UI_Tween.h"
#include "game/interface/UtilButtons.h"
#include "game/localisation/TextManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test gets an engine of its own with nothing in it, so objects and tweens of one test cannot
// reach another. The behaviours tested on this fixture get by without the hub.
class SmallBehavioursTest : public ::testing::Test {
 protected:
  // With a fixed frame of 0.05 s the waits below come to a known number of frames: 0.1 s is two
  // frames and 0.5 s is ten.
  void SetUp() override { engine.SetFrameStep(0.05); }
  engine::Engine engine;
};

TEST_F(SmallBehavioursTest, TimedShowsAndHides) {
  // One row of the table: place puts the behaviour on self and prepares other, before is checked
  // shortly ahead of the change and after once it is due. A null before skips the early check, and
  // a null after means that self must be destroyed.
  struct Case {
    const char* name;
    std::function<GameObject*(GameObject* self, GameObject* other)> place;
    // Set a little past the moment the change is due, since before is checked 0.15 s earlier than
    // this and after 0.05 s later. It is not used by rows without a before.
    double seconds;
    std::function<bool(GameObject* self, GameObject* other)> before, after;
  };
  const Case cases[] = {
      {"DestroyAfter: gone duration + 0.1 s after it is shown",
       [](GameObject* self, GameObject*) {
         // Due at 1.0 + 0.1 = 1.1 s: with seconds at 1.2 the object must still be there at 1.05 s
         // and be gone at 1.25 s.
         self->AddComponent<DestroyAfter>()->duration = 1.0f;
         return self;
       },
       1.2, [](GameObject* self, GameObject*) { return self != nullptr; }, nullptr},
      {"DisableObject: hides its target 0.1 s after it is shown",
       [](GameObject* self, GameObject* other) {
         self->AddComponent<DisableObject>()->Disabled = other;
         return self;
       },
       0.15, [](GameObject*, GameObject* other) { return other->activeSelf(); },
       [](GameObject*, GameObject* other) { return !other->activeSelf(); }},
      {"EnableAfter: shows its target after its interval",
       [](GameObject* self, GameObject* other) {
         other->SetActive(false);
         auto* e = self->AddComponent<EnableAfter>();
         // Due at 2.0 s, between the two checks at 1.95 s and 2.15 s.
         e->interval = 2.0f;
         e->target = other;
         return self;
       },
       2.1, [](GameObject*, GameObject* other) { return !other->activeSelf(); },
       [](GameObject*, GameObject* other) { return other->activeSelf(); }},
      {"EnableIFObject: shows its mirror when shown",
       [](GameObject* self, GameObject* other) {
         other->SetActive(false);
         self->AddComponent<EnableIFObject>()->mirror = other;
         return self;
       },
       0.0, nullptr, [](GameObject*, GameObject* other) { return other->activeSelf(); }},
      {"EnableIFObject with Negative_enabled: hides it",
       [](GameObject* self, GameObject* other) {
         auto* e = self->AddComponent<EnableIFObject>();
         e->mirror = other;
         e->Negative_enabled = true;
         return self;
       },
       0.0, nullptr, [](GameObject*, GameObject* other) { return !other->activeSelf(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* self = GameObject::Create("Self");
    GameObject* other = GameObject::Create("Other");
    // The behaviour is added and given its fields while self is hidden, so that showing it starts
    // the behaviour with its settings in place and its delay counts from that moment.
    self->SetActive(false);
    c.place(self, other);
    // The reference turns empty when the object is destroyed, whereas the plain pointer self would
    // be left dangling. That is why the checks go through kept.
    engine::Ref<GameObject> kept(self);
    self->SetActive(true);
    if (c.before) {
      // For DisableObject this is 0.15 - 0.15 = 0, so its early check falls right after the show,
      // and the later one at 0.2 s.
      engine.RunSeconds(c.seconds - 0.15);
      EXPECT_TRUE(c.before(kept.get(), other));
    }
    engine.RunSeconds(c.before ? 0.2 : 0.05);
    if (c.after)
      EXPECT_TRUE(c.after(kept.get(), other));
    else
      EXPECT_FALSE(kept) << "destroyed";
  }
}

TEST_F(SmallBehavioursTest, PlacesAndTurns) {
  // MoveOnUI takes the target's x only.
  GameObject* marker = GameObject::Create("Marker");
  // The three coordinates differ from the target's, so a copied y or z would show in the check
  // below.
  marker->transform()->SetPosition({1, 2, 3});
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({40, 50, 60});
  marker->AddComponent<MoveOnUI>()->MoveOnX(target->transform());
  EXPECT_EQ(marker->transform()->position(), Vector3(40, 2, 3));

  // Rotate turns per frame, not per second: twice the frames, twice the turn.
  for (const double step : {0.05, 0.025}) {
    // Half a second is 10 frames at 0.05 s and 20 at 0.025 s. At 2 degrees a frame that gives 20
    // and then 40 degrees, while a turn per second would give the same angle in both rounds.
    engine.SetFrameStep(step);
    GameObject* wheel = GameObject::Create("Wheel");
    auto* rotate = wheel->AddComponent<Rotate>();
    rotate->YAxis = 1;
    rotate->speed = 2;
    engine.RunSeconds(0.5);
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 2.0f * std::round(0.5 / step), 0.05f) << step;
  }
  // The loop leaves the step at 0.025 s, so the usual one is put back for the checks that follow.
  engine.SetFrameStep(0.05);

  // RotationFix keeps the world rotation while the parent turns.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* flag = GameObject::Create("Flag", parent->transform());
  flag->AddComponent<RotationFix>();
  parent->AddComponent<Rotate>()->ZAxis = 5;
  engine.RunSeconds(0.5);
  // The flag began unturned, so its world rotation must still be the identity although its parent
  // has been turning about z. A plain child would have turned along.
  EXPECT_LT(engine::Quaternion::Angle(flag->transform()->rotation(), engine::Quaternion::identity()), 0.01f);

  // FollowGameObject stands at its target plus the offset after each physics step.
  GameObject* follower = GameObject::Create("Follower");
  auto* follow = follower->AddComponent<engine::FollowGameObject>();
  follow->SetObjectToFollow(target);
  follow->ofsetVector = {0, 2, 0};
  engine.RunSeconds(0.1);
  // The target still stands at (40, 50, 60) from above, and the offset of 2 in y gives (40, 52,
  // 60).
  EXPECT_EQ(follower->transform()->position(), Vector3(40, 52, 60));
}

TEST_F(SmallBehavioursTest, SwitchesSpritesScrollbarsCollidersAndTweens) {
  // SwapSprites: a swap flips, the second sprite once, and a hide with DefaultOnDisable goes back.
  GameObject* icon = GameObject::Create("Icon");
  // Hidden while its sprites are set, so that the first show already finds A and B in place.
  icon->SetActive(false);
  auto* image = icon->AddComponent<engine::Image>();
  auto* swap = icon->AddComponent<SwapSprites>();
  swap->DefaultSprite = "A";
  swap->SecondSprite = "B";
  swap->DefaultOnDisable = true;
  icon->SetActive(true);
  swap->SwapSprite();
  EXPECT_EQ(image->sprite, "B");
  swap->SwapSprite();
  EXPECT_EQ(image->sprite, "A");
  // Asked for twice on purpose: a second flip would go back to A, but this call names the sprite
  // it wants and must stay on B.
  swap->UseSecondSprite();
  swap->UseSecondSprite();
  EXPECT_EQ(image->sprite, "B");
  EXPECT_FALSE(swap->usingDefaultSprite);
  icon->SetActive(false);
  EXPECT_EQ(image->sprite, "A");
  EXPECT_TRUE(swap->usingDefaultSprite);

  // ResetScrollbar: back to 0 (1 inverted) when shown and when hidden.
  GameObject* list = GameObject::Create("List");
  auto* bar = list->AddComponent<engine::Scrollbar>();
  auto* reset = list->AddComponent<ResetScrollbar>();
  reset->inverted = true;
  // Written after the component was added, so the 1 read below can only come from the hide that
  // follows.
  bar->value = 0.3f;
  list->SetActive(false);
  EXPECT_FLOAT_EQ(bar->value, 1.0f);

  // EnableComponent gives a pooled copy its collider back when it is handed out again.
  GameObject* ufo = GameObject::Create("UFO");
  auto* collider = ufo->AddComponent<engine::BoxCollider>();
  ufo->AddComponent<EnableComponent>()->c = collider;
  // A component's own switch is separate from its object's: hiding and showing the object would
  // leave the collider off if nothing turned it on again.
  collider->SetEnabled(false);
  ufo->SetActive(false);
  ufo->SetActive(true);
  EXPECT_TRUE(collider->enabled());

  // UIAnimation pulses from its starting scale; switched off, only its own object's tweens stop.
  GameObject* alert = GameObject::Create("Alert");
  alert->SetActive(false);
  alert->AddComponent<UIAnimation>()->Animation = AnimationType::Pulsing;
  GameObject* other = GameObject::Create("Other");
  // A tween of 10 s on another object, long enough to be still running at both counts below. It
  // shows that stopping the alert's tweens leaves this one alone.
  engine::Tweener::Of(other)->Play(engine::TweenSequence::LocalHeight(other->transform()).To(5, 10));
  alert->SetActive(true);
  engine.RunSeconds(0.5);
  EXPECT_GT(alert->transform()->localScale().x, 1.2f);
  EXPECT_LE(alert->transform()->localScale().x, 1.3f);
  // The scale was above 1.2 at 0.5 s and must be below 1.1 at 0.65 s, so a new repeat has begun in
  // between. One that went on from the scale reached would be larger still.
  engine.RunSeconds(0.15);
  EXPECT_LT(alert->transform()->localScale().x, 1.1f) << "each repeat starts again from the starting scale";
  alert->GetComponent<UIAnimation>()->SetEnabled(false);
  EXPECT_EQ(engine::Tweener::Of(alert)->playingCount(), 0);
  EXPECT_EQ(engine::Tweener::Of(other)->playingCount(), 1);

  // UI_Tween ends its object's tweens when switched off.
  auto* tween = other->AddComponent<UI_Tween>();
  // The 10 s tween started above is the one that has to end here, although UI_Tween did not start
  // it: what counts is the object the tween belongs to.
  tween->SetEnabled(false);
  EXPECT_EQ(engine::Tweener::Of(other)->playingCount(), 0);
}

TEST_F(SmallBehavioursTest, LaysOutGridsStripsAndPages) {
  // The strip and the pages at the end take their widths from the screen, so their expected
  // numbers hold for 1280 pixels.
  engine::Screen::SetResolution(1280, 720);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // A 600 x 400 panel holding a 300 x 200 grid of four columns, 5 by 10 apart.
  auto makeGrid = [&](const char* name) {
    GameObject* panel = GameObject::Create(name, canvas->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {600, 400};
    GameObject* grid = GameObject::Create("Grid", panel->transform());
    grid->AddComponent<engine::RectTransform>()->sizeDelta = {300, 200};
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->columns = 4;
    layout->spacing = {5, 10};
    return grid;
  };

  struct Case {
    const char* name;
    std::function<void(GridAdaptCells&)> set;
    float edge;
    // What the grid's constraint must be after AdaptSize. A grid from makeGrid starts with
    // FixedColumnCount, and it turns Flexible unless maintainGridConstraints is set.
    engine::GridConstraint constraint;
  };
  // The plain edge is 400 / 4 - 10 = 90. From it come 90 x 2/3 = 60, 90 x 3/4 = 67.5, 90 x 1.5 =
  // 135 and 90 x 2 = 180. By the parent's width it is 600 / 4 - 10 = 140, and by the grid's own
  // height 200 / 4 - 10 = 40. Where two flags are set, the expected edge shows which one wins.
  const Case cases[] = {
      {"the parent's height shared by four, less the spacing", [](GridAdaptCells&) {}, 90,
       engine::GridConstraint::Flexible},
      {"a third less", [](GridAdaptCells& g) { g.aThirdLess = true; }, 60, engine::GridConstraint::Flexible},
      {"a third less wins over large", [](GridAdaptCells& g) { g.aThirdLess = g.largeSize = true; }, 60,
       engine::GridConstraint::Flexible},
      {"a fourth less wins over the screen grid", [](GridAdaptCells& g) { g.aFourthLess = g.screenGrid = true; },
       67.5f, engine::GridConstraint::Flexible},
      {"large", [](GridAdaptCells& g) { g.largeSize = true; }, 135, engine::GridConstraint::Flexible},
      {"screen grid", [](GridAdaptCells& g) { g.screenGrid = true; }, 180, engine::GridConstraint::Flexible},
      {"the parent's width", [](GridAdaptCells& g) { g.considerX = true; }, 140, engine::GridConstraint::Flexible},
      {"its own height, constraints kept",
       [](GridAdaptCells& g) { g.takeSizeFromParent = false, g.maintainGridConstraints = true; }, 40,
       engine::GridConstraint::FixedColumnCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* grid = makeGrid(c.name);
    auto* adapt = grid->AddComponent<GridAdaptCells>();
    c.set(*adapt);
    // Called directly, so these cases need no frame. That the component also does this by itself
    // at start is checked further down with the fitter.
    adapt->AdaptSize();
    const auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->cellSize.x, c.edge);
    EXPECT_FLOAT_EQ(layout->cellSize.y, c.edge);
    EXPECT_EQ(layout->constraint, c.constraint);
  }

  {
    SCOPED_TRACE("a constraint count below 1 leaves the grid");
    GameObject* grid = makeGrid("Empty");
    // The column count is what the size is divided by, so 0 must be refused. The cell size and the
    // constraint then keep the values the grid was created with.
    grid->GetComponent<engine::GridLayoutGroup>()->columns = 0;
    engine::LogCapture log;
    grid->AddComponent<GridAdaptCells>()->AdaptSize();
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->cellSize, engine::Vector2(100, 100));
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->constraint, engine::GridConstraint::FixedColumnCount);
    EXPECT_TRUE(log.Contains("constraint count is 0")) << log.Text();
  }

  {
    SCOPED_TRACE("at start, then the fitter sizes the grid to its rows");
    GameObject* grid = makeGrid("Fitted");
    for (int i = 0; i < 5; ++i) GameObject::Create("Cell", grid->transform());
    auto* fitter = grid->AddComponent<engine::ContentSizeFitter>();
    // Switched off beforehand, so finding it on after the frame means that GridAdaptCells did it.
    fitter->SetEnabled(false);
    grid->AddComponent<GridAdaptCells>()->contentSizeFitterInteraction = true;
    engine.Tick();
    EXPECT_TRUE(fitter->enabled());
    // 90 px cells 5 apart: three fit the grid's 300 px, so five cells take two rows 10 apart.
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->CellsPerRow(), 3);
    // Two rows of 90 with a gap of 10 make 2 x 90 + 10 = 190, in place of the 200 the grid was
    // given.
    EXPECT_FLOAT_EQ(grid->GetComponent<engine::RectTransform>()->sizeDelta.y, 190);
    const auto* fifth = grid->transform()->GetChild(4)->gameObject()->GetComponent<engine::RectTransform>();
    // With three cells to a row the fifth is the second cell of the second row: x is 90 + 5 = 95
    // and y is -(90 + 10) = -100, as y runs downwards from the top.
    EXPECT_EQ(fifth->anchoredPosition, engine::Vector2(95, -100));
  }

  // The strip: twice the screen's width by its maximum anchor's y; the pages: a third of the width,
  // rounded down, for each child with a layout element.
  GameObject* strip = GameObject::Create("Strip", canvas->transform());
  auto* stripRect = strip->AddComponent<engine::RectTransform>();
  stripRect->anchorMax = {1.0f, 0.5f};
  strip->AddComponent<ExpandLayoutGroup>();
  GameObject* pages = GameObject::Create("Pages", canvas->transform());
  pages->AddComponent<LayoutForceExpand>();
  auto* first = GameObject::Create("Page1", pages->transform())->AddComponent<engine::LayoutElement>();
  // Stands between the two pages, so the walk over the children has to pass it and still reach
  // Page2. It must not be given a layout element either.
  GameObject* loose = GameObject::Create("Loose", pages->transform());
  auto* second = GameObject::Create("Page2", pages->transform())->AddComponent<engine::LayoutElement>();
  engine.Tick();
  // The width is 2 x 1280 = 2560. The height is the anchor's 0.5 taken as it is, not as a share of
  // the screen's height.
  EXPECT_EQ(stripRect->sizeDelta, engine::Vector2(2560, 0.5f));
  // 1280 / 3 is 426.67, and the fraction is dropped.
  EXPECT_FLOAT_EQ(first->preferredWidth, 426);
  EXPECT_FLOAT_EQ(second->preferredWidth, 426);
  EXPECT_EQ(loose->GetComponent<engine::LayoutElement>(), nullptr);
}

TEST_F(SmallBehavioursTest, MergesAPiecesModelsWhereTheyStood) {
  // Two one-triangle parts with slots of their own and one shared, under a house standing at x 10.
  auto part = [](std::vector<std::string> slots) {
    auto model = std::make_shared<engine::Model>();
    model->slots = std::move(slots);
    // The vertices stand at x 0, 1 and 2, and all three use the part's last slot: index 0 for a
    // part with one slot, index 1 for a part with two.
    for (int i = 0; i < 3; ++i)
      model->vertices.push_back({{float(i), 0, 0}, {0, 1, 0}, float(model->slots.size() - 1)});
    return model;
  };
  GameObject* house = GameObject::Create("House");
  // Moved away from the origin so that world and local positions differ: the wall's second vertex
  // must come out at x 1 and not at 11.
  house->transform()->SetPosition({10, 0, 0});
  GameObject* wall = GameObject::Create("Wall", house->transform());
  wall->transform()->SetLocalPosition({0, 5, 0});
  auto* wallRenderer = wall->AddComponent<engine::MeshRenderer>();
  wallRenderer->palette = "stone";
  const auto wallModel = part({"wall"});
  wallRenderer->SetModel(wallModel);
  // A child of the wall and not of the house, so its place in the house adds up over two levels:
  // (0, 5, 0) and (0, 0, 2) give (0, 5, 2).
  GameObject* roof = GameObject::Create("Roof", wall->transform());
  roof->transform()->SetLocalPosition({0, 0, 2});
  const auto roofModel = part({"roof", "wall"});
  roof->AddComponent<engine::MeshRenderer>()->SetModel(roofModel);
  // Has no model to merge, so it must still be shown when the parts with models have been hidden.
  GameObject* bare = GameObject::Create("Bare", house->transform());
  house->AddComponent<MeshCombine>();
  engine.Tick();

  const auto* merged = house->GetComponent<engine::MeshRenderer>();
  // The house had no renderer of its own, so one found here was added by the merge.
  ASSERT_NE(merged, nullptr);
  // ResolvedModel cannot be called through a pointer to const, hence the cast.
  const engine::Model* model = const_cast<engine::MeshRenderer*>(merged)->ResolvedModel();
  ASSERT_NE(model, nullptr);
  // Slots are joined by name in the order they are met: the wall brings "wall", and the roof adds
  // "roof" but shares the "wall" already there.
  EXPECT_EQ(model->slots, (std::vector<std::string>{"wall", "roof"}));
  ASSERT_EQ(model->vertices.size(), 6u);
  // Each part in the house's own space, as it stood: the wall 5 up, the roof 5 up and 2 along z.
  EXPECT_FLOAT_EQ(model->vertices[1].position[0], 1);
  EXPECT_FLOAT_EQ(model->vertices[1].position[1], 5);
  // The wall's three vertices come first, so index 4 is the roof's second vertex.
  EXPECT_FLOAT_EQ(model->vertices[4].position[2], 2);
  EXPECT_FLOAT_EQ(model->vertices[0].slot, 0);
  // In the roof's own list "wall" is index 1, which in the merged list would mean "roof". The slot
  // number has to be translated, not copied.
  EXPECT_FLOAT_EQ(model->vertices[3].slot, 0) << "the roof's \"wall\" is the merged model's wall";
  EXPECT_EQ(merged->palette, "stone");
  EXPECT_FALSE(wall->activeSelf());
  // The roof's own switch must be off, not just hidden through the wall above it, which is why
  // activeSelf is read.
  EXPECT_FALSE(roof->activeSelf());
  EXPECT_TRUE(bare->activeSelf());
  EXPECT_TRUE(house->activeSelf());
  EXPECT_EQ(wallRenderer->ResolvedModel(), wallModel.get()) << "the parts keep their models";
}

// The behaviours that reach the hub, on the first map as the game ships it.
class SmallBehavioursOnTheMapTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
};

TEST_F(SmallBehavioursOnTheMapTest, ReachTheCameraTheSoundTheDayTheTextsAndTheTutorial) {
  // A canvas in the world is seen through the rig's main camera; one without a canvas is logged.
  GameObject* sign = GameObject::Create("Sign");
  auto* signCanvas = sign->AddComponent<engine::Canvas>();
  sign->AddComponent<AssignCameraToCanvas>();
  // Capturing starts before the frame in which the missing canvas is reported, or the message
  // would be lost to the check below.
  engine::LogCapture log;
  GameObject::Create("NoCanvas")->AddComponent<AssignCameraToCanvas>();
  engine->Tick();
  ASSERT_TRUE(hub->camControl && hub->camControl->Cam());
  EXPECT_EQ(signCanvas->worldCamera.get(), hub->camControl->Cam());
  EXPECT_TRUE(log.Contains("'NoCanvas' AssignCameraToCanvas: no canvas")) << log.Text();

  // The sound switch mutes and unmutes the hub's source; the day switch sets the cycle.
  ASSERT_TRUE(hub->audio1 && hub->Day);
  auto* buttons = GameObject::Create("Buttons")->AddComponent<UtilButtons>();
  // The switch takes no argument and flips the current state, so the expected results rest on the
  // source starting unmuted.
  buttons->SoundOnOff();
  EXPECT_TRUE(hub->audio1->mute);
  buttons->SoundOnOff();
  EXPECT_FALSE(hub->audio1->mute);
  buttons->Day_Night(true);
  EXPECT_TRUE(hub->Day->DayNightOn);
  buttons->Day_Night(false);
  EXPECT_FALSE(hub->Day->DayNightOn);

  // A label holding a key's text shows its object, one frame after it is shown; the reverse with
  // Negative_enabled; a label written in the same frame as the show is read with its new text.
  TextManager* texts = hub->textManager.get();
  ASSERT_NE(texts, nullptr);
  // The texts are read from the game's own manager, so the cases hold whatever wording it has
  // loaded for these keys.
  const std::string yes = texts->GetTextFromEnum(Text_Enums::YES);
  const std::string gear = texts->GetTextFromEnum(TextEnums2::GEAR);
  // An empty text is contained in any label, so the cases that expect it to be lacking would mean
  // nothing.
  ASSERT_FALSE(yes.empty());
  struct Case {
    const char* name;
    bool second, negative;
    std::string label;
    bool shown;
  };
  // The first and last labels carry more than the key's text, as a match anywhere in the label is
  // enough. The negative flag turns the result round, both for a label that holds the text and for
  // one that does not.
  const Case cases[] = {
      {"holds the text", false, false, "<b>" + yes + "</b>!", true},
      {"lacks it", false, false, "nothing", false},
      {"lacks it, negative", false, true, "nothing", true},
      {"holds it, negative", false, true, yes, false},
      {"second key list", true, false, "+" + gear, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto* label = GameObject::Create("Label")->AddComponent<engine::RichText>();
    GameObject* obj = GameObject::Create("Obj");
    // Starts in the opposite of the expected state, so a behaviour that did nothing would fail in
    // each case, whether it should show or hide.
    obj->SetActive(!c.shown);
    if (c.second) {
      auto* check = holder->AddComponent<EnableIFName_2>();
      check->search = label, check->obj = obj, check->Negative_enabled = c.negative, check->bt = TextEnums2::GEAR;
    } else {
      auto* check = holder->AddComponent<EnableIFName>();
      check->search = label, check->obj = obj, check->Negative_enabled = c.negative, check->bt = Text_Enums::YES;
    }
    holder->SetActive(true);
    // Written after the holder is shown, so a check made during the show itself would read the old
    // label. The one frame of delay is what lets it see this text.
    label->SetText(c.label);
    EXPECT_EQ(obj->activeSelf(), !c.shown) << "not before the next frame";
    engine->Tick();
    EXPECT_EQ(obj->activeSelf(), c.shown);
  }

  // The pointer coming over the tutorial's element ends the second hint, once while it stays there.
  GameObject* overlay = GameObject::Create("Overlay");
  // The high order puts this canvas above the map's own interface, so that the pointer meets the
  // hint first.
  overlay->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  GameObject* hint = GameObject::Create("Hint", overlay->transform());
  hint->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
  hint->AddComponent<engine::Image>();
  hint->AddComponent<ExampleClass>();
  // Counts the entries in the list of recorded HUD calls. The list may hold some from earlier, so
  // the check compares with the count taken before the moves.
  auto ends = [&] {
    int n = 0;
    for (const std::string& call : hub->uIC->hudCalls) n += call == "TutorialEnd(2)";
    return n;
  };
  const int before = ends();
  // The first, second and fourth positions lie on the hint and the third lies off it. Two of the
  // moves are entries, so the count grows by 2, where a call for each frame spent over the hint
  // would make it 3.
  for (const float x : {640.0f, 650.0f, 100.0f, 630.0f}) {
    input->events().MouseMotion(x, 360);
    // A frame after each move lets the interface see the positions one by one, including the one
    // outside that makes the last move a new entry.
    engine->Tick();
  }
  EXPECT_EQ(ends(), before + 2) << "entered, stayed, left, entered again";
}

}  // namespace
