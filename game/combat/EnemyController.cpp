#include "game/combat/EnemyController.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(EnemyController, autowaveInterval_minutes);

void EnemyController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void EnemyController::TakeHub(const GameController& hub) { dM = hub.dM; }

void EnemyController::GetLastWave() {
  DataManager* data = dM.get();
  if (!data) {
    engine::Log::Error("enemy waves: no data manager to read the wave row from");
  } else {
    try {
      ew = data->GetEnemyWave();
      const SQL::Tablas::EnemyWaves& row = *ew;
      LastWave = Wave{row.Id,          row.WaveNum, row.EnemyNumber, row.ScumNumber,     row.NormalNumber,
                      row.EliteNumber, row.Faction, row.GoldReward,  row.StartPositions, row.WaveTime};
    } catch (const std::exception& error) {
      engine::Log::Error("enemy waves: reading the wave row failed: {}", error.what());
    }
  }
  try {
    EventManager::TriggerEvent("FinishedLoadingEnemies");
  } catch (const EventManager::MissingBusError& error) {
    engine::Log::Error("enemy waves: {}", error.what());
  }
}
