#include "game/interface/UfoManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "game/assets/PoolingSystem.h"

THORNVALE_COMPONENT(UfoManager, ufoSpawner);

void UfoManager::Start() { StartCoroutine("SpawnUfos", SpawnUfos()); }

engine::Routine UfoManager::SpawnUfos() {
  while (true) {
    co_await engine::WaitForSeconds{engine::Random::Range(600.0f, 1800.0f)};
    const engine::Vector3 at{engine::Random::Range(-300.0f, 300.0f), 50.0f, engine::Random::Range(-300.0f, 300.0f)};
    if (PoolingSystem* pool = ufoSpawner.get()) {
      pool->InstantiateAPS("UFO", at, engine::Quaternion::identity());
      engine::Log::Info("ufo: one comes to ({:.1f}, 50, {:.1f}) at {:.1f} s", at.x, at.z, engine::Time::time());
    } else {
      engine::Log::Error("ufo: there is no pool to send a UFO from");
    }
  }
}
