#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Collider;
}

// On a placed building's ground trigger: a decorative obstacle (tagged "Object_Obstacle") it
// touches stops blocking the ground and is switched off. Nothing new comes under a standing
// building, so the trigger looks only for `searchSeconds` after the building stands (or is given out
// again by its pool), then switches itself off: a hundred standing triggers tested every step against
// the ground and every unit would cost the frame more than the rest of the physics.
class ObstacleDestruction : public engine::Component {
 public:
  float searchSeconds = 1.0f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine StopSearching();
};
