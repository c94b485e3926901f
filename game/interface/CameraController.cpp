/*
 * Places and moves the camera rig for touch input, scene controls, citizen following and jumps.
 * Start registers the coroutine names, hands the rig and settings to the touch camera and stands
 * the rig at the map's start point. Position and yaw are written to the rig, pitch to the camera's
 * local rotation. Step moves set moving, which blocks turning until EndCameraMove finds the rig at
 * rest. Once Start has run, the full-screen menu listener is held only while the component is
 * enabled.
 */
#include "game/interface/CameraController.h"

#include <algorithm>
#include <cmath>
#include <numbers>


#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/input/Input.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/GameController.h"
#include "game/interface/Outliner.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"

THORNVALE_COMPONENT(CameraController, cam, UICam, PreviewBuildingsCamera, container, minZoom, maxZoom, turnSpeed,
                    moveSpeed, CameraRotationInverted, touchZoomMin);
THORNVALE_CALLS(CameraController, FollowCitizenStateChange, CameraRotationInversion);

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Drops the height and scales to length 1, so a pitched axis moves the rig as far as a level one.
// A vector with no horizontal part gives the world's forward instead of a division by zero.
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  const float length = v.magnitude();
  return length > 1e-6f ? v * (1.0f / length) : engine::Vector3::forward();
}
}  // namespace

engine::Transform* CameraController::Rig() const {
  if (engine::GameObject* rig = container.get()) return rig->transform();
  return transform();
}

engine::TouchCamera* CameraController::touchCamera() const {
  return cam ? cam->GetComponent<engine::TouchCamera>() : nullptr;
}

void CameraController::Start() {
  // The names must match those passed to StartCoroutine and StopCoroutine below.
  RegisterRoutine("FollowSelectedCitizen", [this] { return FollowSelectedCitizen(); });
  RegisterRoutine("EndCameraMove", [this] { return EndCameraMove(); });
  // OnEnable does nothing until this is set, so the first subscription is made here.
  started_ = true;
  Listen(true);
  // Set up before the search for CameraStart, so a map without one still gets its touch controls.
  if (engine::TouchCamera* touch = touchCamera()) {
    touch->rig = engine::Ref<engine::Transform>(Rig());
    touch->moveSpeed = moveSpeed;
    touch->minZoom = touchZoomMin;
    // Touch turns go through TurnRightLeft, so they too are scaled by turnSpeed, can be inverted
    // and wait for step moves.
    touch->turn = [this](float degrees) { TurnRightLeft(degrees); };
    touch->overInterface = [](int fingerId) { return engine::EventSystem::IsPointerOverGameObject(fingerId); };
  }

  engine::GameObject* start = engine::GameObject::Find("CameraStart");
  if (!start) return;
  const engine::Vector3 eye = start->transform()->position();
  engine::GameObject* castle = engine::GameObject::Find("Castle");
  float yaw = start->transform()->eulerAngles().y;
  float pitch = start->transform()->eulerAngles().x;
  if (castle) {
    // Looking at the castle's middle: yaw about y, then pitch down (positive x tilts the view down).
    const engine::Vector3 to = castle->transform()->position() + engine::Vector3(0, 4, 0) - eye;
    // Yaw is 0 towards +z and 90 towards +x, hence x before z. For the pitch, an eye 20 above the
    // aimed point and 20 away from it on the ground gives atan2(20, 20), 45 degrees down.
    yaw = std::atan2(to.x, to.z) * kDegrees;
    pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * kDegrees;
  }
  engine::Transform* rig = Rig();
  rig->SetPositionAndRotation(eye, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  // When the camera is itself the rig, zeroing its local position would undo the placement just
  // made.
  if (cam && cam->transform() != rig) {
    cam->transform()->SetLocalPosition(engine::Vector3::zero());
    cam->transform()->SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
  }
}

void CameraController::OnEnable() {
  if (started_) Listen(true);
}

void CameraController::OnDisable() { Listen(false); }

void CameraController::Listen(bool on) {
  // Keeps the subscription single: Start and OnEnable may both ask for it, and OnDisable may come
  // before either has subscribed.
  if (on == listening_) return;
  // Made once and kept, so that StopListening is given the same listener that StartListening got.
  if (!MenusFullScreen) MenusFullScreen = EventManager::MakeListener([this] { Disable3DCamera(); });
  if (on)
    EventManager::StartListening("FullScreenMenu", MenusFullScreen);
  else
    EventManager::StopListening("FullScreenMenu", MenusFullScreen);
  listening_ = on;
}

void CameraController::Disable3DCamera() {
  if (cam) cam->SetEnabled(false);
}

void CameraController::FollowCitizenStateChange() {
  if (followingCitizen) {
    followingCitizen = false;
    StopCoroutine("FollowSelectedCitizen");
  } else {
    followingCitizen = true;
    StartCoroutine("FollowSelectedCitizen");
  }
}

// Keeps the horizontal offset the rig had when following began: with the citizen at x 10 and the
// rig at x 4 the offset is 6, so a walk to x 12 brings the rig to x 6. It ends when the flag is
// cleared, the selection changes or the citizen is gone.
engine::Routine CameraController::FollowSelectedCitizen() {
  const GameController* hub = GameController::OfScene();
  engine::Ref<CitizenController> roster = hub ? hub->citizControl : nullptr;
  engine::Ref<CitizenStats> citizen = roster ? roster->selectedcitizen.get() : nullptr;
  if (!citizen) co_return;
  const int id = citizen->Id();
  const engine::Vector3 offset = citizen->transform()->position() - Rig()->position();
  // Everything is tested again after each frame's wait, since the selection or the citizen may
  // have gone meanwhile.
  while (roster && roster->selectedcitizen && roster->selectedcitizen->Id() == id && followingCitizen && citizen) {
    camerapos = citizen->transform()->position() - offset;
    engine::Transform* rig = Rig();
    rig->SetPosition({camerapos.x, rig->position().y, camerapos.z});
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

void CameraController::GotoCitizenLocation(int citizenId) {
  const GameController* hub = GameController::OfScene();
  CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
  CitizenStats* citizen = roster ? roster->GetCitizenById(citizenId) : nullptr;
  if (!citizen) {
    engine::Log::Warning("camera: no citizen {} on the roster to go to", citizenId);
    return;
  }
  engine::Transform* rig = hub->CameraContainer ? hub->CameraContainer->transform() : Rig();
  // With the citizen at z 100 and the rig facing +z, the rig goes to z 70.
  const engine::Vector3 at = citizen->transform()->position() - Flat(rig->forward()) * 30.0f;
  rig->SetPosition({at.x, rig->position().y, at.z});
  if (cam && cam->transform() != rig) {
    cam->transform()->SetLocalPosition(engine::Vector3::zero());
    cam->transform()->SetLocalRotation(engine::Quaternion::Euler(60.0f, 0.0f, 0.0f));
  }
  UIController* ui = hub->uIC.get();
  if (citizen->Working()) {
    BuildingController* buildings = hub->buildingControl.get();
    BuildingStats* work = buildings ? buildings->TryGetBuildingById(citizen->WorkBuilding()) : nullptr;
    if (buildings) buildings->SetSelectedBuilding(work);
    if (buildings && work)
      if (auto* outliner = buildings->GetComponentInChildren<Outliner>(true)) outliner->OutlineBuilding(work->gameObject());
    if (ui) ui->BuildingSelected();
  } else {
    // A follow coroutine still running sees this at its next pass and ends, so it can't pull the
    // rig back to its old offset.
    followingCitizen = false;
    if (ui) ui->LoadCitizenStats(*citizen);
    roster->selectedcitizen = citizen;
    if (ui) ui->CitizenSelected();
  }
}

void CameraController::CameraRotationInversion() {
  // Any value other than 1 becomes 1, so the factor is 1 or -1 after the call.
  CameraRotationInverted = CameraRotationInverted == 1.0f ? -1.0f : 1.0f;
}

void CameraController::TurnRightLeft(float direction) {
  // A turn asked for during a step move is dropped, not kept for later.
  if (moving) return;
  engine::Transform* rig = Rig();
  const float degrees = turnSpeed * CameraRotationInverted * direction;
  // Multiplied from the left, the turn is about the world's vertical and leaves the tilt alone.
  rig->SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * rig->rotation());
}

void CameraController::StepMove(const engine::Vector3& axis, float direction) {
  if (followingCitizen) StopCoroutine("FollowSelectedCitizen");
  moving = true;
  engine::Transform* rig = Rig();
  const engine::Vector3 from = rig->position();
  const engine::Vector3 to = from + Flat(axis) * (0.2f * direction * moveSpeed);
  // Covers only part of the step each frame: at move speed 1 and 0.02 s the target is 0.2 away and
  // the rig moves 0.016. The clamp stops a long frame from overshooting the target.
  rig->SetPosition(engine::Vector3::Lerp(from, to, std::clamp(engine::Time::deltaTime() * 4.0f, 0.0f, 1.0f)));
  // Restarted after the rig has moved, so the rest check measures from the newest position and
  // waits its full half second again.
  StopCoroutine("EndCameraMove");
  StartCoroutine("EndCameraMove");
}

void CameraController::MoveRightLeft(float direction) { StepMove(Rig()->right(), direction); }
void CameraController::MoveFrontBack(float direction) { StepMove(Rig()->forward(), direction); }

engine::Routine CameraController::EndCameraMove() {
  lastcamerapos = Rig()->position();
  while (true) {
    co_await engine::WaitForSeconds{0.5};
    const engine::Vector3 now = Rig()->position();
    // Two equal positions half a second apart count as rest and let turning resume.
    moving = now != lastcamerapos;
    lastcamerapos = now;
  }
}

// Gives the change in finger distance since the pinch began, not since the last frame: from 200 to
// 260 it is -60, so spreading is negative. The first frame of a pinch, or a new second finger,
// only sets the reference.
float CameraController::GetZoomAxis() {
  if (engine::Input::touchCount() != 2) {
    twoTouches_ = false;
    return 0.0f;
  }
  const engine::Touch a = engine::Input::GetTouch(0);
  const engine::Touch b = engine::Input::GetTouch(1);
  const float distance = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
  if (!twoTouches_ || b.phase == engine::TouchPhase::Began) {
    twoTouches_ = true;
    initialDistance = distance;
    return 0.0f;
  }
  return initialDistance - distance;
}

void CameraController::Zoom() {
  engine::Camera* camera = cam.get();
  // Read even without a camera, so the pinch state stays current.
  const float axis = GetZoomAxis();
  aux = axis;
  if (!camera) return;
  const float t = std::clamp(engine::Time::deltaTime() / 0.4f, 0.0f, 1.0f);
  float fov = camera->fieldOfView;
  // Only the sign of the axis counts. Spreading at 40 degrees with a limit of 30 and a 0.02 s
  // frame gives t 0.05 and a new angle of 39.5.
  if (axis < 0.0f) fov = fov + (minZoom - fov) * t;
  if (axis > 0.0f) fov = fov + (maxZoom - fov) * t;
  // std::clamp needs minZoom to be no greater than maxZoom.
  camera->fieldOfView = std::clamp(fov, minZoom, maxZoom);
  if (PreviewBuildingsCamera) PreviewBuildingsCamera->fieldOfView = camera->fieldOfView;
}

void CameraController::SetMoveSpeed(float value) {
  moveSpeed = value;
  if (engine::TouchCamera* touch = touchCamera()) touch->moveSpeed = value;
}

void CameraController::SetTouchZoomMin(float value) {
  touchZoomMin = value;
  if (engine::TouchCamera* touch = touchCamera()) touch->minZoom = value;
}
