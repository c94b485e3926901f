#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class TextGraphic;
}  // namespace engine

// A construction scaffold over a building under construction: it stands on the building's
// footprint and grows one step a frame until the build time left is used up, writing the time
// left back to the building every 30 ticks; then the building shows and is complete.
class Grow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float ConstructionTime = 0.0f;
  float finalYscale = 0.0f;
  // Ticks left.
  int timeToBuild = 0;
  engine::Ref<engine::TextGraphic> timeLeft;
  engine::Ref<engine::BoxCollider> targetCollider;
  // Ticks since the last write-back.
  int timeSaveinterval = 0;

  engine::GameObject* Target() const { return target.get(); }
  void SetTarget(engine::GameObject* building) { target = building; }

  void StartGrow();
  void OnEnable() override;

 private:
  engine::Routine GrowRoutine();
};
