#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kingdom/KingdomField.h"

class KingdomController;

// Shows one of the kingdom's stock amounts on its rich-text label each time the label is shown (the
// build menu's gold, for one). Not a translation: the amount is written as a plain number.
class SetTextOnEnable : public engine::Component {
 public:
  // Scene data: which amount. Food, Wood, Stone, Iron and Gold are shown; any other writes nothing.
  KingdomField source = KingdomField::Gold;

  // Takes the scene's kingdom (none in the title scene, where nothing is written).
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<KingdomController> kingdom;
};
