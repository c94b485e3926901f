#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEnterTarget.h"

class UIController;

// The tutorial's second hint: when the pointer comes over its element, that hint ends and the third
// shows (UIController::TutorialEnd(2)).
class ExampleClass : public engine::PointerEnterTarget {
 public:
  void Awake() override;
  void OnPointerEnter() override;

 private:
  engine::Ref<UIController> ui_;
};
