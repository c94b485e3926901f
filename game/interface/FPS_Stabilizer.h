#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WaitForSeconds.h"
#include "game/foundation/Screens.h"

// The frame-rate guard on the hub's object, switched on by the last step of loading a saved game (through
// the simulation's door to its screens). With the player's "AutoPerformance" on when it starts, it looks
// once a second at the last frame's real length; four bad seconds in a row (under 14 frames a second, no
// menu open) lower the graphics one step, as the options menu would. With the option off at its start it
// stays off for the scene.
class FPS_Stabilizer : public engine::Component, public Screens {
 public:
  int fpsDropMaxSeconds = 4;
  int currentFPS_Drop_Duration = 0;
  engine::WaitForSeconds wait1Second{1.0};

  void EnableFrameRateGuard(bool enabled) override { SetEnabled(enabled); }
  void Start() override;
  // One lowering: the costly options off, the shadows' resolution one step down (off below 256).
  void StabilizeFPS();

 private:
  engine::Routine CheckFrameRate();
};
