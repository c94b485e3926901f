#include "game/data/DataManager.h"
#include "game/combat/SpellController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(SpellController);

void SpellController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void SpellController::TakeHub(const GameController& hub) {
  uIC = hub.hudScreens();
  if (DataManager* data = hub.dM.get()) {
    data->loading.Register("spells' rows", this, [this, data] { SpellBookData = data->spellData; });
    data->loading.Register("spells", this, [this] { LoadSpells(); });
  }
}

void SpellController::LoadSpells() {
  if (uIC) uIC->UpdateLoadingCategory("PRAYING_FOR_GODS_FAVOR", 1.0f);
  EventManager::TriggerEvent("FinishedSpells");
}
