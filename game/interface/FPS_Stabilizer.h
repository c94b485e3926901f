#pragma once

#include "engine/core/Component.h"
#include "game/foundation/Screens.h"

// The frame-rate guard on the hub's object. It stays switched off while a saved game loads; the loading's
// last step switches it on (through the simulation's door to its screens).
// For now only its switch; what it does to the frame rate comes with its subsystem.
class FPS_Stabilizer : public engine::Component, public Screens {
 public:
  void EnableFrameRateGuard(bool enabled) override { SetEnabled(enabled); }
};
