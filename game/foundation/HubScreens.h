#pragma once

#include "game/foundation/ScreensRef.h"

class GameController;

// The screens' side of the hub. The hub sits below its screens and names none of them: game/interface
// registers one of these when the program starts, and the hub asks it to find the screens of its scene,
// to hand them the hub, to switch them on or off and to open the door to each. With none registered the
// hub has no screens and every door is the stand-in or empty.
class HubScreens {
 public:
  enum class Door { Hud, Input, Camera, Sky, Weather, Music, Gathering, FrameRateGuard };

  virtual ~HubScreens() = default;

  // Fills the hub's screen fields from its scene: the camera, the input controller, the HUD, the music,
  // the weather, and the text manager that sits beside the HUD.
  virtual void Find(GameController& hub) const = 0;
  // Hands the hub to the screens that woke before it (the HUD).
  virtual void TakeHub(GameController& hub) const = 0;
  // Switches the screens among the hub's scene controls.
  virtual void SetEnabled(GameController& hub, bool status) const = 0;
  // The screen behind a door, read from the hub's fields now; empty when the hub holds none.
  virtual ScreensRef Open(const GameController& hub, Door door) const = 0;

  static const HubScreens* Registered() { return registered; }
  static void Register(const HubScreens* screens) { registered = screens; }

 private:
  static inline const HubScreens* registered = nullptr;
};
