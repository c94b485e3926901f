/*
 * Passes three static calls on to the PoolingSystem functions of the same names, arguments
 * unchanged; it keeps no state and checks no argument itself.
 */
#include "game/assets/PoolingSystemExtensions.h"

#include "game/assets/PoolingSystem.h"

void PoolingSystemExtensions::DestroyAPS(engine::GameObject* myobject) {
  PoolingSystem::DestroyAPS(myobject);
}

void PoolingSystemExtensions::PlayEffect(engine::GameObject* particleEffect, int particlesAmount) {
  PoolingSystem::PlayEffect(particleEffect, particlesAmount);
}

void PoolingSystemExtensions::PlaySound(engine::GameObject* soundSource) {
  PoolingSystem::PlaySound(soundSource);
}
