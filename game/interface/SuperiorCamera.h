#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The overview (the hawk view): a fade to black, the rig at the map's overview point with its own
// music and interface, a slow orbit about the map's middle, and a fade back to where the player was.
// One transition at a time: a press while one runs is ignored.
class SuperiorCamera : public engine::Component {
 public:
  // The rig's place in the overview; the map's "OverviewPoint" when unset.
  engine::Vector3 viewpositions{};
  engine::Ref<engine::GameObject> SuperiorCameraCanvas;
  engine::Vector3 previourposition{};
  engine::Quaternion containerPreviusRotation;
  engine::Quaternion previousrotation;
  float fov = 60.0f;
  // Full-screen black images: fade1 covers the game's view, fade2 the overview.
  engine::Ref<engine::Image> fade1;
  engine::Ref<engine::Image> fade2;
  // The orbit's speed factor, within -2..2 (0 stops it).
  float RotationSpeed = 1.0f;

  void Start() override;
  void StartHawkView();
  void Back();
  void MoveNextPosition(int direction);
  // The overview is shown or on its way in or out.
  bool transitioning() const { return transitioning_; }

 private:
  engine::Routine HawkView();
  engine::Routine Return();
  engine::Routine Orbit();

  bool transitioning_ = false;
  bool placed_ = false;
};
