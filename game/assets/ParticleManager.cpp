/*
 * Forwards an effect request by name to the pool in Particles, answering nullptr when none is set.
 */
#include "game/assets/ParticleManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/assets/PoolingSystem.h"

THORNVALE_COMPONENT(ParticleManager, Particles);

engine::GameObject* ParticleManager::GetParticles(std::string_view name) {
  PoolingSystem* pool = Particles.get();
  return pool ? pool->InstantiateAPS(name) : nullptr;
}
