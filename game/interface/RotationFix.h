#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

// Holds its object's world rotation as it was when it woke, whatever its parent does: restored after
// every frame's updates.
class RotationFix : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Quaternion rotation_;
};
