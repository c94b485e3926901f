#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Until the title menu with its save-slot cards is in the game, the title scene opens a map by
// itself: `delay` seconds after it starts it loads `sceneName` in the background and lets it take over.
class TitleStandIn : public engine::Component {
 public:
  std::string sceneName = "MainScene1";
  float delay = 1.0f;

  void Start() override;

 private:
  engine::Routine OpenMap();
};
