/*
 * Sets one animator flag when the component starts, and does nothing if the horse or its animator
 * is absent.
 */
#include "game/combat/StableHorse.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

THORNVALE_COMPONENT(StableHorse, Horse);

void StableHorse::Start() {
  if (engine::GameObject* horse = Horse.get())
    if (auto* animator = horse->GetComponent<engine::Animator>()) animator->SetBool("Eat_b", true);
}
