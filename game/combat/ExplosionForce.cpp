/*
 * Hurts the units inside a sphere around its object each time it is enabled. It first gathers the
 * distinct units the sphere touches and then hits them one after another, showing a damage number
 * for each through the wave controller that Awake looked up.
 */
#include "game/combat/ExplosionForce.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/citizens/Character.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(ExplosionForce, blastArea, blastForce, DamageAmount, DamageAllies);

void ExplosionForce::Awake() {
  // With no hub the reference stays empty; the blast then still hurts but shows no numbers.
  if (GameController* hub = GameController::OfScene()) invasion = hub->enemyControl;
}

void ExplosionForce::OnEnable() {
  std::vector<engine::Ref<Character>> struck;
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), blastArea, engine::Physics::AllLayers,
                                                            engine::QueryTriggerInteraction::Collide)) {
    if (c->gameObject()->tag() != "Citizen") continue;
    Character* unit = c->GetComponent<Character>();
    if (!unit || !(unit->isEnemy || DamageAllies)) continue;
    // A unit with several colliders appears several times in the result and must be listed once.
    if (std::find(struck.begin(), struck.end(), engine::Ref<Character>(unit)) == struck.end()) struck.emplace_back(unit);
  }
  EnemyController* wave = invasion.get();
  for (const engine::Ref<Character>& unit : struck) {
    // Tested again, because an earlier hit in this loop may have removed a unit listed before.
    if (!unit) continue;
    if (wave) wave->floatingTexts.DamageNumbers(std::to_string(DamageAmount), UnitCombat::TransformOf(unit.get()));
    unit->GetHit(DamageAmount);
  }
}
