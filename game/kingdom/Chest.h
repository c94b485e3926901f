#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameController;
class KingdomController;

// A treasure chest on the map: tapped, it opens (its animator plays), pays 10 to 19 gold a second later and
// goes away two and a half seconds after that, put back as it was for the next time it is shown. A tap
// while it is opening is ignored.
class Chest : public engine::Component {
 public:
  bool chestOpened = false;

  void Awake() override;
  void TakeHub(const GameController& hub);
  // Called by the input handler when the player taps an object tagged "Chest".
  void OpenChest();

 private:
  engine::Routine ChestReward();
  void SetAnimatorOn(bool on);
  engine::Ref<KingdomController> kingdomControl;
};
