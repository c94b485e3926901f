#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"
#include "engine/core/Ref.h"

namespace SQL::Tablas {
struct EnemyWaves;
}
class DataManager;
class GameController;

// The enemy invasions: the countdown to the next wave, the wave's size and faction, its live enemies,
// its end, its save.
class EnemyController : public engine::Component {
 public:
  // The in-memory copy of the slot's wave row, field for field.
  struct Wave {
    int Id = 0;
    // The last wave that ended; a boss comes every tenth wave.
    int WaveNum = 0;
    int EnemyNumber = 0;
    int ScumNumber = 0;
    int NormalNumber = 0;
    int EliteNumber = 0;
    int Faction = 0;
    int GoldReward = 0;
    int StartPositions = 0;
    engine::DateTime WaveTime;
  };
  Wave LastWave;
  // The wave row as last read.
  std::shared_ptr<SQL::Tablas::EnemyWaves> ew;
  // A wave is on the map.
  bool kingdomUnderAttack = false;
  // The enemies on the map, each as its immediate death (the enemy's DieNow).
  std::vector<std::function<void()>> enemyList;
  // Minutes between two automatic waves.
  int autowaveInterval_minutes = 5;

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  // Reads the slot's wave row into `ew` and `LastWave`, then raises "FinishedLoadingEnemies" (the loading
  // chain of a saved game goes on from there). A slot without its row is logged and `LastWave` is kept.
  void GetLastWave();

 private:
  engine::Ref<DataManager> dM;
};
