#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Shows `mirror` when its own object is shown, or hides it with `Negative_enabled`.
class EnableIFObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mirror;
  bool Negative_enabled = false;
  void OnEnable() override;
};
