/*
 * Runs one endless coroutine from Start: it waits a random 600 to 1800 seconds, then asks the pool
 * for a UFO unless enough are already active. The number about is counted afresh from the pool on
 * each turn, so no counter has to be kept in step when a UFO goes back.
 */
#include "game/interface/UfoManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "game/assets/PoolingSystem.h"

THORNVALE_COMPONENT(UfoManager, ufoSpawner, mostAbout);

void UfoManager::Start() { StartCoroutine("SpawnUfos", SpawnUfos()); }

int UfoManager::UfosAbout() const {
  const PoolingSystem* pool = ufoSpawner.get();
  if (!pool) return 0;
  int about = 0;
  // The copies of item i are in pooledItems[i]; the double bound keeps the index valid in both
  // lists when their lengths differ.
  for (std::size_t i = 0; i < pool->pooledItems.size() && i < pool->poolingItems.size(); ++i) {
    const engine::GameObject* prefab = pool->poolingItems[i].prefab.get();
    if (!prefab || prefab->name() != "UFO") continue;
    for (const auto& copy : pool->pooledItems[i])
      if (copy && copy->activeInHierarchy()) ++about;
  }
  return about;
}

engine::Routine UfoManager::SpawnUfos() {
  while (true) {
    co_await engine::WaitForSeconds{engine::Random::Range(600.0f, 1800.0f)};
    const engine::Vector3 at{engine::Random::Range(-300.0f, 300.0f), 50.0f, engine::Random::Range(-300.0f, 300.0f)};
    PoolingSystem* pool = ufoSpawner.get();
    if (!pool) {
      engine::Log::Error("ufo: there is no pool to send a UFO from");
    } else if (const int about = UfosAbout(); about >= mostAbout) {
      engine::Log::Info("ufo: {} are about already, none comes at {:.1f} s", about, engine::Time::time());
    } else {
      pool->InstantiateAPS("UFO", at, engine::Quaternion::identity());
      engine::Log::Info("ufo: one comes to ({:.1f}, 50, {:.1f}) at {:.1f} s", at.x, at.z, engine::Time::time());
    }
  }
}
