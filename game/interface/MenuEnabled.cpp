/*
 * Reaches the input controller through the scene's hub on each enabling; without either, the gate
 * keeps its state.
 */
#include "game/interface/MenuEnabled.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"

THORNVALE_COMPONENT(MenuEnabled);

void MenuEnabled::OnEnable() {
  const GameController* hub = GameController::OfScene();
  if (hub && hub->inputControl) hub->inputControl->ActivateMenu(true);
}
