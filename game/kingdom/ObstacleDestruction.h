#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// On a placed building's ground trigger: a decorative obstacle (tagged "Object_Obstacle") it
// touches stops blocking the ground and is switched off.
class ObstacleDestruction : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
