#pragma once

#include "engine/core/Component.h"

// The camera rig; its `cam` does every screen and world conversion.
// For now the settings the options menu changes; the rig itself comes with its subsystem.
class CameraController : public engine::Component {
 public:
  // 1, or -1 for an inverted rotation.
  int rotationInversion = 1;
  float turnSpeed = 1.0f;
  float moveSpeed = 1.0f;
  // The touch camera's minimum zoom.
  float minZoom = 30.0f;

  void SetCameraRotationInversion(int value) { rotationInversion = value; }
};
