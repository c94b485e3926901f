// The small behaviours the scenes place on elements, each on its own little fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/FollowGameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "game/interface/DestroyAfter.h"
#include "game/interface/DisableObject.h"
#include "game/interface/EnableAfter.h"
#include "game/interface/EnableComponent.h"
#include "game/interface/EnableIFObject.h"
#include "game/interface/MoveOnUI.h"
#include "game/interface/ResetScrollbar.h"
#include "game/interface/Rotate.h"
#include "game/interface/RotationFix.h"
#include "game/interface/SwapSprites.h"
#include "game/interface/UIAnimation.h"
#include "game/interface/UI_Tween.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SmallBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.SetFrameStep(0.05); }
  engine::Engine engine;
};

TEST_F(SmallBehavioursTest, TimedShowsAndHides) {
  struct Case {
    const char* name;
    std::function<GameObject*(GameObject* self, GameObject* other)> place;
    double seconds;
    std::function<bool(GameObject* self, GameObject* other)> before, after;
  };
  const Case cases[] = {
      {"DestroyAfter: gone duration + 0.1 s after it is shown",
       [](GameObject* self, GameObject*) {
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
    self->SetActive(false);
    c.place(self, other);
    engine::Ref<GameObject> kept(self);
    self->SetActive(true);
    if (c.before) {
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
  marker->transform()->SetPosition({1, 2, 3});
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({40, 50, 60});
  marker->AddComponent<MoveOnUI>()->MoveOnX(target->transform());
  EXPECT_EQ(marker->transform()->position(), Vector3(40, 2, 3));

  // Rotate turns per frame, not per second: twice the frames, twice the turn.
  for (const double step : {0.05, 0.025}) {
    engine.SetFrameStep(step);
    GameObject* wheel = GameObject::Create("Wheel");
    auto* rotate = wheel->AddComponent<Rotate>();
    rotate->YAxis = 1;
    rotate->speed = 2;
    engine.RunSeconds(0.5);
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 2.0f * std::round(0.5 / step), 0.05f) << step;
  }
  engine.SetFrameStep(0.05);

  // RotationFix keeps the world rotation while the parent turns.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* flag = GameObject::Create("Flag", parent->transform());
  flag->AddComponent<RotationFix>();
  parent->AddComponent<Rotate>()->ZAxis = 5;
  engine.RunSeconds(0.5);
  EXPECT_LT(engine::Quaternion::Angle(flag->transform()->rotation(), engine::Quaternion::identity()), 0.01f);

  // FollowGameObject stands at its target plus the offset after each physics step.
  GameObject* follower = GameObject::Create("Follower");
  auto* follow = follower->AddComponent<engine::FollowGameObject>();
  follow->SetObjectToFollow(target);
  follow->ofsetVector = {0, 2, 0};
  engine.RunSeconds(0.1);
  EXPECT_EQ(follower->transform()->position(), Vector3(40, 52, 60));
}

TEST_F(SmallBehavioursTest, SwitchesSpritesScrollbarsCollidersAndTweens) {
  // SwapSprites: a swap flips, the second sprite once, and a hide with DefaultOnDisable goes back.
  GameObject* icon = GameObject::Create("Icon");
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
  bar->value = 0.3f;
  list->SetActive(false);
  EXPECT_FLOAT_EQ(bar->value, 1.0f);

  // EnableComponent gives a pooled copy its collider back when it is handed out again.
  GameObject* ufo = GameObject::Create("UFO");
  auto* collider = ufo->AddComponent<engine::BoxCollider>();
  ufo->AddComponent<EnableComponent>()->c = collider;
  collider->SetEnabled(false);
  ufo->SetActive(false);
  ufo->SetActive(true);
  EXPECT_TRUE(collider->enabled());

  // UIAnimation pulses from its starting scale; switched off, only its own object's tweens stop.
  GameObject* alert = GameObject::Create("Alert");
  alert->SetActive(false);
  alert->AddComponent<UIAnimation>()->Animation = AnimationType::Pulsing;
  GameObject* other = GameObject::Create("Other");
  engine::Tweener::Of(other)->Play(engine::TweenSequence::LocalHeight(other->transform()).To(5, 10));
  alert->SetActive(true);
  engine.RunSeconds(0.5);
  EXPECT_GT(alert->transform()->localScale().x, 1.2f);
  EXPECT_LE(alert->transform()->localScale().x, 1.3f);
  engine.RunSeconds(0.15);
  EXPECT_LT(alert->transform()->localScale().x, 1.1f) << "each repeat starts again from the starting scale";
  alert->GetComponent<UIAnimation>()->SetEnabled(false);
  EXPECT_EQ(engine::Tweener::Of(alert)->playingCount(), 0);
  EXPECT_EQ(engine::Tweener::Of(other)->playingCount(), 1);

  // UI_Tween ends its object's tweens when switched off.
  auto* tween = other->AddComponent<UI_Tween>();
  tween->SetEnabled(false);
  EXPECT_EQ(engine::Tweener::Of(other)->playingCount(), 0);
}

}  // namespace
