#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpellController;

// On the spell area's sphere trigger: every collider that enters it goes to the spell controller, which
// decides whom the running spell catches.
class SpellAreaTrigger : public engine::Component {
 public:
  engine::Ref<SpellController> spells;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
