/*
 * Connects the hub to the concrete screen classes. One constant object is registered during static
 * initialisation; Find then fills the hub's references from its children, and TakeHub, SetEnabled
 * and Open work from those references, so Find has to run first. Day and resourceGatherer come
 * from scene data instead.
 */
#include "game/interface/ScreensOfScene.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/FPS_Stabilizer.h"
#include "game/interface/InputController.h"
#include "game/interface/ResourcesGatheringUIManager.h"
#include "game/interface/SoundController.h"
#include "game/interface/SunMoon.h"
#include "game/interface/UIController.h"
#include "game/localisation/TextManager.h"

// The hub's scene-data fields that hold screens, bound here where their classes are known; the hub's
// others are bound beside it.
THORNVALE_COMPONENT(GameController, Day, resourceGatherer);

namespace {

const ScreensOfScene screensOfScene;
// The comma expression calls Register during static initialisation and yields true just to give
// the variable a value. The object is declared above it because initialisation within a file
// follows declaration order.
[[maybe_unused]] const bool registered = (HubScreens::Register(&screensOfScene), true);

}  // namespace

void ScreensOfScene::Find(GameController& hub) const {
  hub.camControl = hub.GetComponentInChildren<CameraController>();
  hub.inputControl = hub.GetComponentInChildren<InputController>();
  hub.uIC = hub.GetComponentInChildren<UIController>();
  hub.DJ = hub.GetComponentInChildren<SoundController>();
  hub.enviromentController = hub.GetComponentInChildren<EnviromentController>();
  // The text manager sits beside the UI controller; without one there is nowhere to look.
  hub.textManager = hub.uIC ? hub.uIC->GetComponent<TextManager>() : nullptr;
}

// Relies on uIC as Find left it; a scene without a UI controller is passed over.
void ScreensOfScene::TakeHub(GameController& hub) const {
  if (hub.uIC) hub.uIC->TakeHub(hub);
}

// Switches the camera, input, HUD and music; the sun, weather and gathering buttons are not
// touched here. The casts give the list a single element type, and absent screens are skipped.
void ScreensOfScene::SetEnabled(GameController& hub, bool status) const {
  for (engine::Component* screen : {static_cast<engine::Component*>(hub.camControl.get()),
                                    static_cast<engine::Component*>(hub.inputControl.get()),
                                    static_cast<engine::Component*>(hub.uIC.get()),
                                    static_cast<engine::Component*>(hub.DJ.get())})
    if (screen) screen->SetEnabled(status);
}

ScreensRef ScreensOfScene::Open(const GameController& hub, Door door) const {
  switch (door) {
    case Door::Hud: return ScreensRef(hub.uIC.get());
    case Door::Input: return ScreensRef(hub.inputControl.get());
    case Door::Camera: return ScreensRef(hub.camControl.get());
    case Door::Sky: return ScreensRef(hub.Day.get());
    case Door::Weather: return ScreensRef(hub.enviromentController.get());
    case Door::Music: return ScreensRef(hub.DJ.get());
    case Door::Gathering: return ScreensRef(hub.resourceGatherer.get());
    // Find keeps no reference to this one, so it is looked up on the hub's own object at every
    // call.
    case Door::FrameRateGuard: return ScreensRef(hub.GetComponent<FPS_Stabilizer>());
  }
  // Reached only by a Door value that matches no case.
  return {};
}
