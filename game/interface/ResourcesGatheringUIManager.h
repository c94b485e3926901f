#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// The floating gathering buttons over the buildings.
// For now it keeps each button asked for and gives an object named after the resource in its place; the
// pulsing, the flight to the resource bar and the tap come with its subsystem.
class ResourcesGatheringUIManager : public engine::Component {
 public:
  struct Asked {
    int idBuilding = 0;
    std::string resource;
    int amount = 0;
  };
  std::vector<Asked> asked;

  engine::Transform* AddGatheringButton(engine::Transform* location, int idBuilding, const std::string& resource,
                                        int amount);
};
