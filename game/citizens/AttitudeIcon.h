#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CitizenController;

// The selected citizen's attitude over its head, at its figure's "StateIconPosition": the icon's child
// "Fighting" for a fighter, "Peaceful" for the others. Nothing shows while nobody is selected, or the one
// selected is dead or inside a building.
class AttitudeIcon : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Show(bool fighting, bool peaceful);
  engine::Ref<CitizenController> citizControl;
};
