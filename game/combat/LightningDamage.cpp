/*
 * Damages a unit once per trigger entry rather than over time, and ignores colliders without the
 * Citizen tag or a Character.
 */
#include "game/combat/LightningDamage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/citizens/Character.h"

THORNVALE_COMPONENT(LightningDamage);

void LightningDamage::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->gameObject()->tag() != "Citizen") return;
  if (Character* unit = other->GetComponent<Character>()) unit->GetHit(Damage);
}
