/*
 * Releases the gate without hiding any menu itself; when the scene has no hub or input controller
 * the call does nothing.
 */
#include "game/interface/MenuStateChange.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"

THORNVALE_COMPONENT(MenuStateChange);
THORNVALE_CALLS(MenuStateChange, DisableMenuState);

void MenuStateChange::DisableMenuState() {
  const GameController* hub = GameController::OfScene();
  if (hub && hub->inputControl) hub->inputControl->ActivateMenu(false);
}
