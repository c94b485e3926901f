#pragma once

#include "engine/core/Component.h"

// A button's way to close the menu gate.
class MenuStateChange : public engine::Component {
 public:
  void DisableMenuState();
};
