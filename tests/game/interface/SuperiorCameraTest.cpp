// The overview on the first map, on the stepped clock: there (fades, music, orbit) and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Screens.h"
#include "engine/ui/Image.h"
#include "game/combat/Cannon.h"
#include "game/interface/CameraController.h"
#include "game/interface/SoundController.h"
#include "game/interface/SuperiorCamera.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Vector3;

class SuperiorCameraTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    sky = engine::Object::FindObjectOfType<SuperiorCamera>(true);
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->SuperiorCameraCanvas && sky->fade1 && sky->fade2);
    ASSERT_TRUE(hub->CameraContainer && hub->camControl && hub->camControl->Cam() && hub->DJ && hub->MainCanvas);
    rig = hub->CameraContainer->transform();
    camera = hub->camControl->Cam();
    dj = hub->DJ.get();
  }
  engine::Button* Button(engine::GameObject* under, const char* name) {
    engine::Transform* found = under->transform()->Find(name);
    return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  // Seconds of frames until no transition runs (at most `limit`).
  double RunWhileTransitioning(double limit) {
    double waited = 0.0;
    while (sky->transitioning() && waited < limit) {
      engine->Tick();
      waited += engine->frameStep();
    }
    return waited;
  }
  static float Yaw(const engine::Transform* t) { return t->eulerAngles().y; }

  SuperiorCamera* sky = nullptr;
  engine::Transform* rig = nullptr;
  engine::Camera* camera = nullptr;
  SoundController* dj = nullptr;
};

TEST_F(SuperiorCameraTest, ThereAndBackOnTheSteppedClockIgnoringPressesMidFade) {
  const Vector3 before = rig->position();
  const engine::Quaternion rigTurn = rig->rotation();
  const engine::Quaternion pitch = camera->transform()->rotation();
  const float fov = camera->fieldOfView;
  engine::GameObject* open = engine::GameObject::Find("SkyViewButton");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->GetComponent<engine::Button>(), nullptr);
  engine::TouchCamera* hands = hub->camControl->touchCamera();
  ASSERT_NE(hands, nullptr);

  // The HUD's button: the view fades to black, a fixed step of alpha a frame.
  open->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(sky->transitioning());
  engine->RunSeconds(0.5);
  const float halfway = sky->fade1->color.a;
  EXPECT_TRUE(sky->fade1->gameObject()->activeSelf());
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 1.0f);
  // Presses while it fades are ignored: no second fade from 0, no way back from a view not yet shown.
  sky->StartHawkView();
  sky->Back();
  engine->Tick();
  EXPECT_GT(sky->fade1->color.a, halfway);

  // Black, then the overview's track, then the overview fading in; the hands are off at the end.
  const double frames = 1.0 / engine::Time::fixedDeltaTime();  // frames of each fade
  const double there = 0.5 + engine->frameStep() + RunWhileTransitioning(20.0);
  EXPECT_FALSE(sky->transitioning());
  EXPECT_NEAR(there, 2 * frames * engine->frameStep() + 3.0, 0.2) << "two fades and three waits of 1 s";
  ASSERT_TRUE(dj->theSource);
  EXPECT_EQ(dj->theSource->clip, dj->musicColection.at(0));
  EXPECT_TRUE(dj->musicPlaying);
  EXPECT_TRUE(sky->SuperiorCameraCanvas->activeSelf());
  EXPECT_FALSE(hub->MainCanvas->gameObject()->activeSelf());
  EXPECT_FALSE(sky->fade1->gameObject()->activeSelf());
  EXPECT_FALSE(sky->fade2->gameObject()->activeSelf());
  EXPECT_FALSE(hands->enabled());
  // The view is seen from the cannon's airship.
  const Cannon* cannon = camera->GetComponent<Cannon>();
  ASSERT_TRUE(cannon && cannon->zepelinbackground);
  EXPECT_TRUE(cannon->zepelinbackground->activeInHierarchy());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_NEAR(camera->transform()->localEulerAngles().x, 60.0f, 0.5f);
  const Vector3 high = rig->position();
  EXPECT_EQ(high, sky->viewpositions);

  // Five seconds of orbit about the vertical through (0, 100, 0): the height and the radius stay, the
  // rig turns 0.05 degrees a fixed step at speed 1.
  const float startYaw = Yaw(rig);
  engine->RunSeconds(5.0);
  const auto radius = [](const Vector3& p) { return std::hypot(p.x, p.z); };
  EXPECT_NEAR(rig->position().y, high.y, 1e-3f);
  EXPECT_NEAR(radius(rig->position()), radius(high), 1e-2f);
  const double steps = 5.0 / engine::Time::fixedDeltaTime();
  EXPECT_NEAR(std::fmod(Yaw(rig) - startYaw + 360.0f, 360.0f), 0.05 * steps, 1.0);

  // The arrows: faster up to 2, then no faster; slower back.
  engine::Button* right = Button(sky->SuperiorCameraCanvas.get(), "OrbitRightButton");
  engine::Button* left = Button(sky->SuperiorCameraCanvas.get(), "OrbitLeftButton");
  ASSERT_TRUE(right && left);
  right->Click();
  EXPECT_FLOAT_EQ(sky->RotationSpeed, 2.0f);
  right->Click();
  EXPECT_FLOAT_EQ(sky->RotationSpeed, 2.0f);
  left->Click();
  EXPECT_FLOAT_EQ(sky->RotationSpeed, 1.0f);

  // Back: the overview fades out, the view comes back where it was, the music stops (the ambient
  // rotation picks it up again), the hands are back; a press for the overview mid-fade is ignored.
  engine::Button* back = Button(sky->SuperiorCameraCanvas.get(), "goBackButton");
  ASSERT_NE(back, nullptr);
  back->Click();
  ASSERT_TRUE(sky->transitioning());
  engine->RunSeconds(0.5);
  EXPECT_TRUE(sky->fade2->gameObject()->activeSelf());
  sky->StartHawkView();
  RunWhileTransitioning(20.0);
  EXPECT_FALSE(sky->transitioning());
  EXPECT_FALSE(dj->musicPlaying);
  EXPECT_FALSE(sky->SuperiorCameraCanvas->activeSelf());
  EXPECT_TRUE(hub->MainCanvas->gameObject()->activeSelf());
  EXPECT_FALSE(sky->fade1->gameObject()->activeSelf());
  EXPECT_FALSE(sky->fade2->gameObject()->activeSelf());
  EXPECT_TRUE(hands->enabled());
  EXPECT_FALSE(cannon->zepelinbackground->activeSelf());
  EXPECT_LT((rig->position() - before).magnitude(), 1e-3f);
  EXPECT_LT(engine::Quaternion::Angle(rig->rotation(), rigTurn), 0.01f);
  EXPECT_LT(engine::Quaternion::Angle(camera->transform()->rotation(), pitch), 0.01f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
  // Nothing else started: the view stays.
  engine->RunSeconds(3.0);
  EXPECT_FALSE(sky->SuperiorCameraCanvas->activeSelf());
  EXPECT_LT((rig->position() - before).magnitude(), 1e-3f);
}

// The fades are decoration: a press while either is shown lands on what lies under it (the view's
// cannon button as the overview fades in), and the world stays shut behind the menu gate from the HUD's
// press until the way back has faded out.
TEST_F(SuperiorCameraTest, TheFadesTakeNoPressWhileTheMenuGateHoldsTheWorld) {
  Screens* input = hub->inputScreens().get();
  ASSERT_NE(input, nullptr);
  engine::GameObject* open = engine::GameObject::Find("SkyViewButton");
  ASSERT_NE(open, nullptr);
  const auto caught = [](engine::GameObject* node) {
    const auto under = engine::EventSystem::RaycastAll(engine::RectTransform::ScreenRect(node).center());
    return std::find(under.begin(), under.end(), node) != under.end();
  };

  open->GetComponent<engine::Button>()->Click();
  engine->RunSeconds(0.5);
  ASSERT_TRUE(sky->fade1->gameObject()->activeInHierarchy());
  EXPECT_FALSE(caught(sky->fade1->gameObject()));
  EXPECT_TRUE(input->MenusActive());
  ASSERT_TRUE(engine->RunUntil([&] { return sky->SuperiorCameraCanvas->activeSelf(); }, 2000));
  ASSERT_TRUE(sky->fade2->gameObject()->activeInHierarchy());
  EXPECT_FALSE(caught(sky->fade2->gameObject()));
  engine::Button* prepare = Button(sky->SuperiorCameraCanvas.get(), "PrepareCannonButton");
  ASSERT_NE(prepare, nullptr);
  const auto under = engine::EventSystem::RaycastAll(engine::RectTransform::ScreenRect(prepare->gameObject()).center());
  ASSERT_FALSE(under.empty());
  EXPECT_EQ(engine::EventSystem::ControlAt(under.front()), prepare) << "a press mid-fade reaches the cannon button";
  EXPECT_TRUE(input->MenusActive());
  RunWhileTransitioning(20.0);

  Button(sky->SuperiorCameraCanvas.get(), "goBackButton")->Click();
  bool shut = true;
  while (sky->transitioning()) {
    shut = shut && input->MenusActive();
    engine->Tick();
  }
  EXPECT_TRUE(shut) << "the world opened while the way back faded";
  EXPECT_FALSE(input->MenusActive());
  EXPECT_TRUE(hub->MainCanvas->gameObject()->activeSelf());
}

}  // namespace
