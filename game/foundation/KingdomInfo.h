#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// Values a scene may carry about a kingdom; no code of the game reads them.
class KingdomInfo : public engine::Component {
 public:
  std::string Name;
  int32_t NCitizens = 0;
  int32_t Housing = 0;
  int32_t Food = 0;
  int32_t Wood = 0;
  int32_t Stone = 0;
  int32_t Iron = 0;
  int32_t Gold = 0;
};
