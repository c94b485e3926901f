#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Hides `Disabled` a tenth of a second of game time after its own object is shown.
class DisableObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Disabled;
  void OnEnable() override;

 private:
  engine::Routine HideSoon();
};
