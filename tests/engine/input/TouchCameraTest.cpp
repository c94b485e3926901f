// The touch camera on a rig as the game mounts it: the rig holds position and yaw, the camera under it
// looks 60 degrees down, on a 1280 x 720 screen; fingers are pushed in screen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/MouseTouchMapper.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"

namespace {

using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;
using Kind = InputEvent::Kind;

// Each test pushes events into `input` and then calls engine.Tick(), because a gesture is judged
// by what changed from one frame to the next: events pushed without a Tick between them belong to
// the same frame. Results are read back from the rig's position and yaw, from GroundDistance(), or
// by casting a screen ray to the ground.
class TouchCameraTest : public ::testing::Test {
 protected:
  // The pitch sits on the child and the yaw on the rig, so turning the rig stays a pure turn about
  // world up. The closing Tick runs one frame with the components in place before any finger comes
  // down.
  void SetUp() override {
    input.SetScreenSize(1280, 720);
    rig = engine::GameObject::Create("Rig")->transform();
    rig->SetPosition({0, 35, -45});
    engine::GameObject* eye = engine::GameObject::Create("Main Camera", rig);
    eye->transform()->SetLocalRotation(engine::Quaternion::Euler(60, 0, 0));
    camera = eye->AddComponent<engine::Camera>();
    touch = eye->AddComponent<engine::TouchCamera>();
    engine.Tick();
  }

  // The ground point (y = 0) under a screen point.
  std::optional<Vector3> Ground(Vector2 at) const {
    const engine::Ray ray = camera->ScreenPointToRay({at.x, at.y, 0});
    // A level or rising ray never meets the ground ahead of the camera, and a level one would
    // divide by zero below. The tests dereference the result unchecked, so their screen points
    // must lie where the ray goes down.
    if (ray.direction.y >= 0) return std::nullopt;
    // Solves origin.y + t * direction.y = 0 for t. From height 35 through the screen's centre,
    // direction.y is about -0.866, so t is about 40.4.
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  }
  void Finger(Kind kind, int id, Vector2 at) { input.Push(InputEvent::Finger(kind, id, at)); }
  // Two fingers about the screen's centre, `apart` pixels apart, over several frames.
  void Pinch(float from, float to, int frames) {
    const Vector2 centre{640, 360};
    Finger(Kind::FingerDown, 0, centre - Vector2{from / 2, 0});
    Finger(Kind::FingerDown, 1, centre + Vector2{from / 2, 0});
    // This frame shows the camera both fingers at the distance `from`; without it the first move
    // would have nothing to be measured against.
    engine.Tick();
    for (int i = 1; i <= frames; ++i) {
      // Even steps that end exactly on `to`: Pinch(100, 800, 8) gives 187.5, 275 and so on up to
      // 800. The product is a float before the division, so no step is lost to whole numbers.
      const float apart = from + (to - from) * i / frames;
      Finger(Kind::FingerMove, 0, centre - Vector2{apart / 2, 0});
      Finger(Kind::FingerMove, 1, centre + Vector2{apart / 2, 0});
      engine.Tick();
    }
    // Lifting both fingers ends the gesture, so the next Pinch can use ids 0 and 1 again without a
    // jump from the old places.
    Finger(Kind::FingerUp, 0, centre - Vector2{to / 2, 0});
    Finger(Kind::FingerUp, 1, centre + Vector2{to / 2, 0});
    engine.Tick();
  }
  float Yaw() const { return rig->eulerAngles().y; }

  // Declared before `input`, which is built from it and must be destroyed first.
  engine::Engine engine;
  engine::InputSystem input{engine};
  engine::Transform* rig = nullptr;
  engine::Camera* camera = nullptr;
  engine::TouchCamera* touch = nullptr;
};

TEST_F(TouchCameraTest, OneFingerKeepsTheGroundUnderItScaledByTheMoveSpeed) {
  struct Drag {
    Vector2 from, to;
  };
  const Vector3 home{0, 35, -45};
  // Plays one whole touch from the home position and returns how far the rig moved. The lift gets
  // its own frame, so the next call starts a new touch rather than carrying on this one.
  const auto drag = [&](const Drag& d, float moveSpeed) {
    rig->SetPosition(home);
    touch->moveSpeed = moveSpeed;
    Finger(Kind::FingerDown, 0, d.from);
    engine.Tick();
    EXPECT_EQ(rig->position(), home) << "a finger's first frame moves nothing";
    Finger(Kind::FingerMove, 0, d.to);
    engine.Tick();
    Finger(Kind::FingerUp, 0, d.to);
    engine.Tick();
    return rig->position() - home;
  };
  for (const Drag& d : {Drag{{640, 360}, {740, 300}}, Drag{{200, 100}, {200, 400}}, Drag{{1000, 600}, {900, 650}}}) {
    // The previous round's double-speed drag left the rig elsewhere, and the grabbed point must be
    // measured from where the drag will start.
    rig->SetPosition(home);
    const Vector3 grabbed = *Ground(d.from);
    const Vector3 once = drag(d, 1);
    // Has to be read before the second drag puts the rig back and moves it again. At speed 1 the
    // ground point first under the finger must now lie under its new place.
    const Vector3 under = *Ground(d.to);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.z, grabbed.z, 1e-3f);
    EXPECT_NEAR(once.y, 0.0f, 1e-4f) << "the height stays";
    const Vector3 twice = drag(d, 2);
    EXPECT_NEAR(twice.x, 2 * once.x, 1e-3f);
    EXPECT_NEAR(twice.z, 2 * once.z, 1e-3f);
  }
}

TEST_F(TouchCameraTest, APinchScalesTheGroundDistanceAndStopsAtTheLimits) {
  const float start = touch->GroundDistance();
  // The distance runs along the view ray, not straight down: 35 / sin 60 is about 40.4.
  ASSERT_NEAR(start, 35.0f / std::sin(60.0f * 3.14159265f / 180.0f), 1e-2f);
  const Vector3 centre = *Ground({640, 360});

  // 40.4 * 200 / 250 is about 32.3, still above the nearest zoom of 30, so the plain ratio shows
  // without the limit.
  Pinch(200, 250, 1);
  EXPECT_NEAR(touch->GroundDistance(), start * 200 / 250, 1e-2f) << "spreading nears by the fingers' ratio";
  EXPECT_NEAR(Ground({640, 360})->x, centre.x, 1e-3f);
  EXPECT_NEAR(Ground({640, 360})->z, centre.z, 1e-3f) << "the zoom is about the screen's centre";

  // Unlimited, the ratio 100 / 800 would bring 32.3 down to about 4, and the next pinch would take
  // 30 up to 480, so both run well into their limits.
  Pinch(100, 800, 8);
  EXPECT_NEAR(touch->GroundDistance(), 30.0f, 1e-2f) << "no nearer than minZoom";
  Pinch(800, 50, 8);
  EXPECT_NEAR(touch->GroundDistance(), 110.0f, 1e-2f) << "no farther than maxZoom";
  // The new limit is set while the camera is at 110 and applies to the next pinch, which would
  // otherwise end near 13.8.
  touch->minZoom = 45;
  Pinch(100, 800, 8);
  EXPECT_NEAR(touch->GroundDistance(), 45.0f, 1e-2f) << "the options' nearest zoom";
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << "a pinch turns nothing";
}

TEST_F(TouchCameraTest, TwoFingersMovingTogetherTurnByTheirMeanSidewaysMovement) {
  std::vector<float> turns;
  Finger(Kind::FingerDown, 0, {500, 300});
  Finger(Kind::FingerDown, 1, {620, 300});
  engine.Tick();
  // Both fingers go 64 pixels right while their vertical moves, +10 and -10, cancel out. A full
  // screen width is worth 180 degrees, so 64 of 1280 pixels make 9.
  Finger(Kind::FingerMove, 0, {564, 310});
  Finger(Kind::FingerMove, 1, {684, 290});
  engine.Tick();
  EXPECT_NEAR(Yaw(), 64 * 180.0f / 1280, 1e-3f) << "the rig turns about world up without a turn handler";
  // Taken only now because the first move stretched the gap from 120 to about 121.7 pixels, which
  // may zoom a little. The next move keeps the offset of 120 by 20, so the distance must hold.
  const float distance = touch->GroundDistance();

  // With a handler set, the turn is handed over in degrees, once for the frame: -9 for 64 pixels
  // to the left.
  touch->turn = [&turns](float degrees) { turns.push_back(degrees); };
  Finger(Kind::FingerMove, 0, {500, 310});
  Finger(Kind::FingerMove, 1, {620, 290});
  engine.Tick();
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], -64 * 180.0f / 1280, 1e-4f);
  EXPECT_NEAR(touch->GroundDistance(), distance, 1e-3f) << "the fingers kept their distance";
}

TEST_F(TouchCameraTest, ARightDragOfTheMouseTurnsWithoutZooming) {
  const float distance = touch->GroundDistance();
  // The mouse comes in through input.events() instead of Finger(), yet 64 pixels must give the
  // same 9 degrees as two fingers moving together.
  input.events().MouseButton(engine::MouseTouchMapper::Button::Right, true, 300, 300);
  engine.Tick();
  input.events().MouseMotion(364, 300);
  engine.Tick();
  input.events().MouseButton(engine::MouseTouchMapper::Button::Right, false, 364, 300);
  engine.Tick();
  EXPECT_NEAR(Yaw(), 9.0f, 1e-3f);
  EXPECT_NEAR(touch->GroundDistance(), distance, 1e-3f);
  EXPECT_EQ(rig->position(), Vector3(0, 35, -45));
}

TEST_F(TouchCameraTest, AFingerBegunOnTheInterfaceMovesNothingUntilItLifts) {
  touch->overInterface = [](int finger) { return finger == 0; };
  Finger(Kind::FingerDown, 0, {100, 650});
  engine.Tick();
  // From here on no finger counts as over the interface, so finger 0 can stay blocked only if the
  // answer was kept from the moment it went down.
  touch->overInterface = [](int) { return false; };
  Finger(Kind::FingerMove, 0, {400, 300});
  engine.Tick();
  // Finger 1 begins on the map, but while finger 0 is held it must neither pan alone nor form a
  // turning pair with it.
  Finger(Kind::FingerDown, 1, {800, 300});
  engine.Tick();
  Finger(Kind::FingerMove, 0, {500, 300});
  Finger(Kind::FingerMove, 1, {1000, 300});
  engine.Tick();
  EXPECT_EQ(rig->position(), Vector3(0, 35, -45));
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  Finger(Kind::FingerUp, 0, {500, 300});
  Finger(Kind::FingerUp, 1, {1000, 300});
  engine.Tick();

  // The same id again, but a new touch, so it is judged afresh and may pan.
  Finger(Kind::FingerDown, 0, {400, 300});
  engine.Tick();
  Finger(Kind::FingerMove, 0, {500, 300});
  engine.Tick();
  EXPECT_NE(rig->position(), Vector3(0, 35, -45)) << "the next touch, begun on the map, pans";

  touch->SetEnabled(false);
  const Vector3 held = rig->position();
  // The finger is still down from the pan above, so a camera that kept working while disabled
  // would move here.
  Finger(Kind::FingerMove, 0, {700, 200});
  engine.Tick();
  EXPECT_EQ(rig->position(), held) << "switched off, it moves nothing";
}

}  // namespace
