/*
 * Holds the single row of the EnemyWaves table; a default object already carries that row's Id 0.
 */
#pragma once

#include "engine/data/DateTime.h"
#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// The last enemy wave: one row, Id 0.
struct EnemyWaves {
  std::int32_t Id = 0;
  std::int32_t WaveNum = 0;
  // Stored beside the three numbers below, not computed from them: nothing in this struct keeps
  // the four in step.
  std::int32_t EnemyNumber = 0;
  std::int32_t ScumNumber = 0;
  std::int32_t NormalNumber = 0;
  std::int32_t EliteNumber = 0;
  std::int32_t Faction = 0;
  std::int32_t GoldReward = 0;
  std::int32_t StartPositions = 0;
  engine::DateTime WaveTime;
};

BOOST_DESCRIBE_STRUCT(EnemyWaves, (),
                      (Id, WaveNum, EnemyNumber, ScumNumber, NormalNumber, EliteNumber, Faction, GoldReward,
                       StartPositions, WaveTime))
THORNVALE_TABLE(EnemyWaves, "EnemyWaves", Id)

}  // namespace SQL::Tablas
