#pragma once

#include "engine/core/Component.h"

// The games service: sign-in, achievements and leaderboards. Until the service itself is wired,
// the hub's connection check is all it answers, and it only counts the checks.
class PlayServicesManager : public engine::Component {
 public:
  // Called by the hub right after it finds this component; the hub relies on nothing it returns.
  void CheckGPGSConnection();

  int connectionChecks = 0;
};
