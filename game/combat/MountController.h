#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The mount stable.
// For now it holds what the kingdom reads of it; the shop and the riding come with combat and equipment.
class MountController : public engine::Component {
 public:
  // The mounts in the stable; each eats from the kingdom's food.
  std::vector<engine::Ref<engine::GameObject>> kingdomMounts;
};
