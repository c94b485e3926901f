#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A lightning strike's area: every unit, of either side, whose collider touches it takes 20.
class LightningDamage : public engine::Component {
 public:
  static constexpr int Damage = 20;
  void OnTriggerEnter(engine::Collider* other) override;
};
