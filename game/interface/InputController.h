#pragma once

#include "engine/core/Component.h"

// Touch input and the menu gate.
// For now the menu gate; touch input comes with its subsystem.
class InputController : public engine::Component {
 public:
  // A menu (or a panel that holds the game) is open.
  bool menusActive = false;
  // The player is giving the selected citizen orders.
  bool citizenOrders = false;

  void ActivateMenu(bool active) { menusActive = active; }
};
