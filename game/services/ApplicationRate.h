#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DataManager;
namespace engine {
class GameObject;
}

// The title's rate button (`RateNowButton` in the rating reminder): once, it marks the game rated, gives
// every started save slot the bonus soldier, opens the store's page and hides the title's rate button.
// The store is on this machine, so it is always there; its page is a setting, empty here, so nothing
// opens and the press is only counted.
class ApplicationRate : public engine::Component {
 public:
  void Start() override;
  void ApplicationRateNow();

  std::string url;
  engine::Ref<engine::GameObject> RateOpenButton;
  engine::Ref<DataManager> dm;
  // Whether the store answers; on this desktop it always does.
  bool storeReachable = true;
  // The store pages opened (or, without one, the presses that would have opened it).
  int pagesOpened = 0;
};
