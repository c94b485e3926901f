#pragma once

#include "engine/core/Component.h"

// A menu that opens the menu gate whenever it is shown.
class MenuEnabled : public engine::Component {
 public:
  void OnEnable() override;
};
