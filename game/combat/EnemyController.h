#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

// The enemy invasions.
// For now it holds what the kingdom reads of it; the waves come with combat and equipment.
class EnemyController : public engine::Component {
 public:
  // The in-memory copy of the slot's wave row.
  struct Wave {
    // The last wave reached; a boss comes every tenth wave.
    int WaveNum = 0;
  };
  Wave LastWave;
  // A wave is on the map.
  bool kingdomUnderAttack = false;
  // The enemies on the map, each as its immediate death (the enemy's DieNow).
  std::vector<std::function<void()>> enemyList;
  // Minutes between two automatic waves.
  int autowaveInterval_minutes = 5;
};
