/*
 * Passes trigger entries on to CatchUnit; Awake looks for the controller among the parents unless
 * one is already set.
 */
#include "game/combat/SpellAreaTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/SpellController.h"

THORNVALE_COMPONENT(SpellAreaTrigger);

void SpellAreaTrigger::Awake() {
  if (!spells) spells = GetComponentInParent<SpellController>();
}

void SpellAreaTrigger::OnTriggerEnter(engine::Collider* other) {
  if (SpellController* controller = spells.get()) controller->CatchUnit(other);
}
