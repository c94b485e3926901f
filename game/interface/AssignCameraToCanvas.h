#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraController;

// A canvas placed in the world: at start it is seen through the camera rig's main camera.
class AssignCameraToCanvas : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<CameraController> rig_;
};
