/*
 * Runs the trip to the overview and back as three coroutines. HawkView saves the rig's pose, moves
 * the rig behind a black image and hands over to Orbit, which turns it until the overview's canvas
 * is hidden; Return hides that canvas and puts the saved pose back. The transitioning_ flag is set
 * before HawkView or Return starts and cleared when it ends, so the two can't overlap. The jumps
 * between views happen while a fade image is fully black.
 */
#include "game/interface/SuperiorCamera.h"

#include <algorithm>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FixedStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/combat/Cannon.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"
#include "game/interface/SoundController.h"

THORNVALE_COMPONENT(SuperiorCamera, viewpositions, SuperiorCameraCanvas, fade1, fade2, RotationSpeed);
THORNVALE_CALLS(SuperiorCamera, StartHawkView, Back, MoveNextPosition);

namespace {

void Shown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Shown(engine::Image* image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}
void Alpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}
// A missing image counts as opaque, so a fade to black ends at once without one. A fade from black
// would run forever on that value, which is why its loop also tests the image.
float AlphaOf(const engine::Image* image) { return image ? image->color.a : 1.0f; }

struct Rig {
  engine::Transform* container = nullptr;
  engine::Camera* camera = nullptr;
  SoundController* dj = nullptr;
  engine::GameObject* mainCanvas = nullptr;
  CameraController* control = nullptr;
};

// Gathers plain pointers from the scene's hub, with null for whatever is absent. The coroutines
// call it again after their waits instead of keeping the old result, because objects may go away
// between frames.
Rig TheRig() {
  Rig rig;
  const GameController* hub = GameController::OfScene();
  if (!hub) return rig;
  rig.control = hub->camControl.get();
  // The hub's own container comes first; the camera controller's rig stands in when the hub has
  // none.
  rig.container = hub->CameraContainer ? hub->CameraContainer->transform() : (rig.control ? rig.control->Rig() : nullptr);
  rig.camera = rig.control ? rig.control->cam.get() : nullptr;
  rig.dj = hub->DJ.get();
  rig.mainCanvas = hub->MainCanvas ? hub->MainCanvas->gameObject() : nullptr;
  return rig;
}

// The cannon's airship, the backdrop the overview is seen from.
void Airship(const Rig& rig, bool shown) {
  if (const Cannon* cannon = rig.camera ? rig.camera->GetComponent<Cannon>() : nullptr)
    Shown(cannon->zepelinbackground.get(), shown);
}

void TouchCameraOn(const Rig& rig, bool on) {
  if (rig.control)
    if (engine::TouchCamera* touch = rig.control->touchCamera()) touch->SetEnabled(on);
}

// The input's menu state, which the sky view holds while it is shown.
void MenuState(bool open) {
  if (const GameController* hub = GameController::OfScene())
    if (Screens* input = hub->inputScreens().get()) input->ActivateMenu(open);
}

}  // namespace

void SuperiorCamera::Start() {
  // The HUD's overview button (the HUD is laid out apart from the overview's own canvas).
  if (engine::GameObject* open = engine::GameObject::Find("SkyViewButton"))
    if (auto* button = open->GetComponent<engine::Button>())
      button->onClick.AddListener([self = engine::Ref<SuperiorCamera>(this)] {
        // The listener holds a checked reference, so a press after this component is gone does
        // nothing.
        if (!self) return;
        // The sky view is a menu: the units stand, the towers hold fire, and a finger aims the cannon.
        if (!self->transitioning()) MenuState(true);
        self->StartHawkView();
      });
  if (placed_) return;
  // A zero vector means unset, so a place already given in viewpositions wins over the map's
  // point.
  if (engine::GameObject* point = engine::GameObject::Find("OverviewPoint"))
    if (viewpositions == engine::Vector3::zero()) viewpositions = point->transform()->position();
  placed_ = true;
}

void SuperiorCamera::StartHawkView() {
  if (transitioning_) return;
  transitioning_ = true;
  StartCoroutine("HawkView", HawkView());
}

void SuperiorCamera::Back() {
  // Going back needs the overview fully in: the canvas must be active and no transition running.
  if (transitioning_ || !SuperiorCameraCanvas || !SuperiorCameraCanvas->activeSelf()) return;
  transitioning_ = true;
  StartCoroutine("Return", Return());
}

// The step is added first and the sum clamped after: from 1, a direction of 3 gives 4, which
// becomes 2. A direction of 0 leaves the speed as it is.
void SuperiorCamera::MoveNextPosition(int direction) {
  if (direction >= 1) {
    if (RotationSpeed < 2.0f) RotationSpeed += static_cast<float>(direction);
  } else if (RotationSpeed > -2.0f) {
    RotationSpeed += static_cast<float>(direction);
  }
  RotationSpeed = std::clamp(RotationSpeed, -2.0f, 2.0f);
}

// The numbered stages are: save the pose and quieten the music, fade to black, change the track,
// swap the views, fade in, and start the orbit.
engine::Routine SuperiorCamera::HawkView() {
  Rig rig = TheRig();
  // 1.
  if (rig.container) {
    // The container and the camera are saved apart, since the overview sets the container's
    // position and the camera's rotation, and the orbit then turns the container as well.
    previourposition = rig.container->position();
    containerPreviusRotation = rig.container->rotation();
  }
  if (rig.camera) {
    previousrotation = rig.camera->transform()->rotation();
    fov = rig.camera->fieldOfView;
  }
  // Channel 1 is turned down before the track changes and brought up again in stage 4, so the
  // change falls in the quiet stretch.
  if (rig.dj) rig.dj->SetChannelVolume(-60.0f, 1);
  Alpha(fade1.get(), 0.0f);
  Shown(fade1.get(), true);
  // 2.
  while (AlphaOf(fade1.get()) < 1.0f && fade1) {
    // Each frame adds one physics step's length, so with a step of 0.02 s the fade takes about 50
    // frames.
    Alpha(fade1.get(), AlphaOf(fade1.get()) + engine::Time::fixedDeltaTime());
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{1.0};
  // 3.
  rig = TheRig();
  if (rig.dj) rig.dj->ChangeMusicTrack(0);
  co_await engine::WaitForSeconds{1.0};
  // 4.
  rig = TheRig();
  if (rig.dj) rig.dj->SetChannelVolume(0.6f, 1);
  Airship(rig, true);
  Shown(rig.mainCanvas, false);
  Shown(fade1.get(), false);
  Shown(SuperiorCameraCanvas.get(), true);
  // No wait separates hiding fade1 from showing fade2 at full black, so the jump of the rig falls
  // between two black images.
  Alpha(fade2.get(), 1.0f);
  Shown(fade2.get(), true);
  if (rig.container) rig.container->SetPosition(viewpositions);
  if (rig.camera) {
    rig.camera->transform()->SetRotation(engine::Quaternion::Euler(60.0f, 180.0f, 0.0f));
    rig.camera->fieldOfView = 60.0f;
    rig.camera->gameObject()->SetActive(false);
    rig.camera->gameObject()->SetActive(true);
  }
  // 5.
  while (AlphaOf(fade2.get()) > 0.0f && fade2) {
    Alpha(fade2.get(), AlphaOf(fade2.get()) - engine::Time::fixedDeltaTime());
    co_await engine::NextFrame{};
  }
  Shown(fade2.get(), false);
  co_await engine::WaitForSeconds{1.0};
  // 6.
  TouchCameraOn(TheRig(), false);
  // From here Back is accepted. Orbit waits a frame and then checks the canvas before each turn.
  transitioning_ = false;
  StartCoroutine("Orbit", Orbit());
}

engine::Routine SuperiorCamera::Orbit() {
  co_await engine::NextFrame{};
  while (SuperiorCameraCanvas && SuperiorCameraCanvas->activeSelf()) {
    const Rig rig = TheRig();
    if (rig.container) {
      // About the world's up axis through (0, 100, 0).
      const engine::Quaternion turn = engine::Quaternion::AngleAxis(RotationSpeed * 0.05f, engine::Vector3::up());
      const engine::Vector3 pivot{0.0f, 100.0f, 0.0f};
      // Position and rotation take the same turn, so the rig keeps its distance and its bearing to
      // the axis. A speed of 1 gives a turn of 0.05 per physics step, and -2 gives 0.1 the other
      // way.
      rig.container->SetPositionAndRotation(pivot + turn * (rig.container->position() - pivot),
                                            turn * rig.container->rotation());
    }
    co_await engine::FixedStep{};
  }
}

// The orbit goes on during the first fade and ends once the canvas is hidden, so it doesn't move
// the restored rig.
engine::Routine SuperiorCamera::Return() {
  // 1.
  Alpha(fade2.get(), 0.0f);
  Shown(fade2.get(), true);
  while (AlphaOf(fade2.get()) < 1.0f && fade2) {
    Alpha(fade2.get(), AlphaOf(fade2.get()) + engine::Time::fixedDeltaTime());
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.5};
  // 2.
  const Rig rig = TheRig();
  Shown(SuperiorCameraCanvas.get(), false);
  Airship(rig, false);
  if (rig.container) rig.container->SetPositionAndRotation(previourposition, containerPreviusRotation);
  if (rig.camera) {
    rig.camera->transform()->SetRotation(previousrotation);
    rig.camera->fieldOfView = fov;
  }
  Shown(rig.mainCanvas, true);
  // The music stops after the rig is back in place, because the sound controller's check picks its
  // track by the rig's height.
  if (rig.dj) rig.dj->DJStop();
  Shown(fade2.get(), false);
  Alpha(fade1.get(), 1.0f);
  Shown(fade1.get(), true);
  // 3.
  while (AlphaOf(fade1.get()) > 0.0f && fade1) {
    Alpha(fade1.get(), AlphaOf(fade1.get()) - engine::Time::fixedDeltaTime());
    co_await engine::NextFrame{};
  }
  Shown(fade1.get(), false);
  TouchCameraOn(TheRig(), true);
  // The fades take no press: the world stays shut behind the menu gate until the view is back.
  MenuState(false);
  transitioning_ = false;
}
