#pragma once

#include "engine/core/Component.h"

// What every placement component but the placement machine carries.
class PlinthEntity : public engine::Component {
 public:
  int EntityInstanceId = 0;
};
