#pragma once

#include "engine/core/Component.h"

// Ends its object's tweens when it is switched off; its settings do nothing.
class UI_Tween : public engine::Component {
 public:
  bool TweenOnEnable = false;
  bool LoopTween = false;
  float TweenDuration = 0.5f;
  float TweenValue1 = 0.0f;
  float TweenValue2 = 0.0f;

  void OnDisable() override;
  void ActivateTween() {}
};
