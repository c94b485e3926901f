#include "game/combat/SpellController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(SpellController);

void SpellController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void SpellController::TakeHub(const GameController& hub) { uIC = hub.hudScreens(); }

void SpellController::LoadSpells() {
  if (uIC) uIC->UpdateLoadingCategory("PRAYING_FOR_GODS_FAVOR", 1.0f);
  EventManager::TriggerEvent("FinishedSpells");
}
