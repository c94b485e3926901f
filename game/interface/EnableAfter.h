#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Shows `target` `interval` seconds of real time after it starts.
class EnableAfter : public engine::Component {
 public:
  float interval = 5.0f;
  engine::Ref<engine::GameObject> target;
  void Start() override;

 private:
  engine::Routine ShowLater();
};
