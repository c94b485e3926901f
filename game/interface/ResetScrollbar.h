#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scrollbar;
}

// Puts a scrollbar back at its start (1 when `inverted`, else 0) when shown and when hidden.
class ResetScrollbar : public engine::Component {
 public:
  engine::Ref<engine::Scrollbar> sr;
  bool inverted = false;
  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }

 private:
  void Reset();
};
