#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Screens.h"

namespace engine {
class Camera;
class GameObject;
class TouchCamera;
class Transform;
}  // namespace engine

// The camera rig: the rig (`container`, the hub's CameraContainer) holds the position and the yaw, the
// main camera `cam` under it the pitch. The touch camera on `cam` pans, pinches and turns it; this
// follows the selected citizen, jumps to a citizen, switches the 3D view off behind full-screen menus,
// and offers step moves, turning and a field-of-view zoom to scene controls.
class CameraController : public engine::Component, public Screens {
 public:
  // The main camera, a child of the rig; it does every screen and world conversion.
  engine::Ref<engine::Camera> cam;
  // The interface camera (shown while a menu is open) and the building-placement preview's camera.
  engine::Ref<engine::Camera> UICam;
  engine::Ref<engine::Camera> PreviewBuildingsCamera;
  // The rig; this component's own object when unset.
  engine::Ref<engine::GameObject> container;
  // Field-of-view limits of Zoom.
  float minZoom = 30.0f;
  float maxZoom = 55.0f;
  // Degrees per turn step, and the pan's factor (the options set both).
  float turnSpeed = 1.0f;
  float moveSpeed = 1.0f;
  // 1, or -1 for an inverted rotation.
  float CameraRotationInverted = 1.0f;
  // The step moves are moving the rig; turning waits.
  bool moving = false;
  engine::Vector3 lastcamerapos{};
  float initialDistance = 0.0f;
  float aux = 0.0f;
  bool followingCitizen = false;
  engine::Vector3 camerapos{};
  // The touch camera's nearest distance to the ground, from the options.
  float touchZoomMin = 30.0f;

  engine::Camera* Cam() const { return cam.get(); }
  engine::Transform* Rig() const;
  // The touch camera on the main camera, or nullptr.
  engine::TouchCamera* touchCamera() const;
  // The door's call: the rig stops following the selected citizen.
  void StopFollowingCitizen() override { followingCitizen = false; }

  // The rig starts where the map's "CameraStart" stands, turned to face the "Castle".
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Disable3DCamera();
  void FollowCitizenStateChange();
  engine::Routine FollowSelectedCitizen();
  // The rig goes 30 m behind the citizen along its own flat forward, keeping its height and yaw; the
  // citizen's work building, or else the citizen, is selected. An id not on the roster moves nothing.
  void GotoCitizenLocation(int citizenId);
  void CameraRotationInversion();
  void SetCameraRotationInversion(int newCamRot) override { CameraRotationInverted = static_cast<float>(newCamRot); }
  void TurnRightLeft(float direction);
  void MoveRightLeft(float direction);
  void MoveFrontBack(float direction);
  engine::Routine EndCameraMove();
  void Zoom();
  float GetZoomAxis();

  // The options' settings; the move speed and the zoom are passed on to the touch camera.
  void SetTurnSpeed(float value) override { turnSpeed = value; }
  void SetMoveSpeed(float value) override;
  void SetTouchZoomMin(float value) override;

 private:
  void StepMove(const engine::Vector3& axis, float direction);
  void Listen(bool on);

  EventManager::Listener MenusFullScreen;
  bool listening_ = false;
  bool started_ = false;
  bool twoTouches_ = false;
};
