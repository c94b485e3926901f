#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// The camera rig; its `cam` does every screen and world conversion.
// For now the settings the options menu changes and where the rig starts; the rig's moves come with its
// subsystem.
class CameraController : public engine::Component {
 public:
  // The main camera, a child of the rig.
  engine::Ref<engine::Camera> cam;
  // 1, or -1 for an inverted rotation.
  int rotationInversion = 1;
  float turnSpeed = 1.0f;
  float moveSpeed = 1.0f;
  // The touch camera's minimum zoom.
  float minZoom = 30.0f;

  void SetCameraRotationInversion(int value) { rotationInversion = value; }

  // The rig follows the selected citizen; the follow itself comes with the rig's moves.
  bool followingCitizen = false;
  void FollowCitizenStateChange() { followingCitizen = !followingCitizen; }

  // The rig starts where the map's "CameraStart" stands, turned to face the "Castle".
  void Start() override;
};
