#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps its object (the camera rig) over the map: every physics step x is clamped into -maxX..maxX and
// z into -maxZ..maxZ, half the sizes of the `Bounds` box (the map's "Bounds" when unset), about the
// world's origin; the height is left alone.
class CameraBounds : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Bounds;
  float maxX = 0.0f;
  float maxZ = 0.0f;

  void Start() override;
  void FixedUpdate() override { KeepCameraInsideBounds(); }
  void KeepCameraInsideBounds();
};
