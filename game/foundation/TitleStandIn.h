#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Until the title menu with its save-slot cards is in the game, the title scene opens a map by
// itself: once `waitFor` shows (the new-game button, which the slot check shows when every slot has
// been checked) and `delay` seconds more have passed, it loads `sceneName` in the background and lets
// it take over. Without `waitFor` it waits only the delay.
class TitleStandIn : public engine::Component {
 public:
  std::string sceneName = "MainScene1";
  engine::Ref<engine::GameObject> waitFor;
  float delay = 1.0f;

  void Start() override;

 private:
  engine::Routine OpenMap();
};
