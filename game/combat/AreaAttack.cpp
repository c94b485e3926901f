/*
 * Turns contacts with a short-lived trigger area into hits by the owning unit. Switching the
 * object on finds the owner and starts the timer that switches it off; in between, OnTriggerEnter
 * filters the contacts and Strike rolls and applies the damage. The enemy controller, taken from
 * the scene's hub in Awake, is used only for the floating texts, so hits land without it.
 */
#include "game/combat/AreaAttack.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/citizens/Character.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(AreaAttack, AttackOwner);

void AreaAttack::Awake() {
  if (GameController* hub = GameController::OfScene()) invasion = hub->enemyControl;
}

void AreaAttack::Start() { TakeOwner(); }

// An owner already set is kept, which makes the repeated calls from OnEnable and Start harmless.
void AreaAttack::TakeOwner() {
  if (!AttackOwner && transform()->parent())
    AttackOwner = engine::Ref<Character>(transform()->parent()->GetComponent<Character>());
}

void AreaAttack::OnEnable() {
  // Contacts may come in the physics step before the first Start: the owner is known by then.
  TakeOwner();
  StartCoroutine(Close());
}

engine::Routine AreaAttack::Close() {
  co_await DelayController::WaitHalSecond;
  gameObject()->SetActive(false);
}

void AreaAttack::OnTriggerEnter(engine::Collider* other) {
  // The tag alone does not tell friend from foe; isEnemy, compared with the owner's below, does.
  if (!other || other->gameObject()->tag() != "Citizen") return;
  Character* unit = other->GetComponent<Character>();
  Character* owner = AttackOwner.get();
  if (!unit || !owner || unit == owner || unit->isEnemy == owner->isEnemy) return;
  Strike(*unit);
}

// Callable without a contact, so the owner is checked again here, while the side is not: the
// caller chooses whom to strike.
void AreaAttack::Strike(Character& unit) {
  Character* owner = AttackOwner.get();
  if (!owner) return;
  currentTarget = engine::Ref<Character>(&unit);
  const CombatRules::Roll roll = CombatRules::Area(owner->unit, unit.unit, range);
  EnemyController* wave = invasion.get();
  if (roll.outcome == CombatRules::Outcome::Miss) {
    if (wave) wave->floatingTexts.Show("MISS", "Miss", UnitCombat::TransformOf(&unit));
    return;
  }
  if (wave) wave->floatingTexts.DamageNumbers(std::to_string(roll.damage), UnitCombat::TransformOf(&unit));
  unit.GetHit(roll.damage);
}
