#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The hub's internet check: `InternetAvailable(action)` answers false at once when the machine has no
// way out (no default route) or no address to ask is set (the game is offline by default: nothing is
// sent). Otherwise it asks the address once (http(s) only, certificates checked, 10 s at most) and
// returns true; when the answer comes `action(true)`, and on a failure the player is told
// `CONECTION_ERROR` and `action(false)`.
class ConectionsManager : public engine::Component {
 public:
  bool InternetAvailable(std::function<void(bool)> action);

  // The address asked; a setting, empty by default.
  std::string checkAddress;
  // The requests sent.
  int requests = 0;

 private:
  engine::Routine CheckInternetConnection(std::function<void(bool)> action);
};
