#pragma once

#include "game/foundation/HubScreens.h"

// The hub's screens as the interface knows them: the camera, the input controller, the HUD, the sun and
// moon, the weather, the music, the gathering buttons and the frame-rate guard. It registers itself with
// the hub's side when the program starts, so the hub below finds them without naming their classes.
class ScreensOfScene : public HubScreens {
 public:
  void Find(GameController& hub) const override;
  void TakeHub(GameController& hub) const override;
  void SetEnabled(GameController& hub, bool status) const override;
  ScreensRef Open(const GameController& hub, Door door) const override;
};
