/*
 * Finds the interface controller through the hub in Awake and reports the pointer's arrival to it;
 * without one, nothing happens.
 */
#include "game/interface/ExampleClass.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"

THORNVALE_COMPONENT(ExampleClass);

void ExampleClass::Awake() {
  if (const GameController* hub = GameController::OfScene()) ui_ = hub->uIC;
}

void ExampleClass::OnPointerEnter() {
  if (ui_) ui_->TutorialEnd(2);
}
