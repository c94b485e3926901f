#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameController;
class ItemController;

// On the wave-result panel: its animation event asks the item controller to fill the strip of the items
// the last wave won.
class WaveEndedRewardShow : public engine::Component {
 public:
  void Awake() override;
  void TakeHub(const GameController& hub);
  void ShowRewards();

 private:
  engine::Ref<ItemController> itemController;
};
