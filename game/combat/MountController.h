#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameController;
class KingdomController;

// The mount stable.
// For now it holds what the kingdom reads of it and takes the free mounts rewards give; the shop and the
// riding come with combat and equipment.
class MountController : public engine::Component {
 public:
  // The mounts in the stable; each eats from the kingdom's food.
  std::vector<engine::Ref<engine::GameObject>> kingdomMounts;
  // The free mounts given so far, by kind name, in order.
  std::vector<std::string> eventMounts;

  // A free mount of the kind (a mount kind's name), added without the stable's capacity check; the
  // kingdom counts it.
  void EventMounts(const std::string& kind);

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

 private:
  engine::Ref<KingdomController> kingdomControl;
};
