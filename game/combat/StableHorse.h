#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The stable's decoration horse: it grazes from the start ("Eat_b" on its animator).
class StableHorse : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Horse;

  void Start() override;
};
