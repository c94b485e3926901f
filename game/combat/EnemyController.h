#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"
#include "engine/core/Ref.h"

namespace engine {
class BehaviourTree;
}
namespace SQL::Tablas {
struct EnemyWaves;
}
class Character;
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
  // The wave's live enemies in spawn order; on a boss wave the boss is first.
  std::vector<engine::Ref<Character>> enemyList;
  const std::vector<engine::Ref<Character>>& EnemyList() const { return enemyList; }
  // The combat tree of each enemy of the wave, in spawn order; the citizens' budget ticks them too.
  std::vector<engine::Ref<engine::BehaviourTree>> enemyCombatBehaviours;
  // The wave's enemies alive: +1 when a spawned one is ready, -1 when one starts dying.
  int enemies = 0;
  // The wave under way, or the last one between waves, and its numbers.
  int waveNum = 0;
  int waveNumbersScum = 0;
  int waveNumbersNormal = 0;
  int waveNumbersElite = 0;
  // 0 undead, 1 orcs, 2 humans, 3 beasts, 4 water dwellers.
  int waveFaction = 0;
  int waveGoldReward = 0;
  int waveStartPositions = 0;
  // Enemies killed and citizens died since the wave started.
  int EnemiesDefeated = 0;
  int Casualties = 0;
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
