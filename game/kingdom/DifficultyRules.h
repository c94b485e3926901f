#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/kingdom/Difficulty.h"

// What a difficulty means, with no scene: its name, its place in the menus' selectors (which order the
// difficulties from the easiest: PACIFIC, EASY, NORMAL, HARD), its four multipliers, and the periods of
// the kingdom scaled by them. The periods are always computed from the scene's base values, so scaling
// twice gives what scaling once gives.
class DifficultyRules {
 public:
  struct Multipliers {
    float enemyWaveIntervalMultiplier = 1.0f;
    float waveNumMultiplier = 1.0f;
    float CitizenResourceGenerationInterval = 1.0f;
    float CitizenEatInterval = 1.0f;
  };
  // The three periods a difficulty scales.
  struct Periods {
    int autowaveInterval_minutes = 0;
    float eatInterval = 0.0f;
    float resourcesAcumulationInterval = 0.0f;
  };

  static std::string_view Name(Difficulty difficulty);
  // The member of that name; nothing for any other text.
  static std::optional<Difficulty> FromName(std::string_view name);
  // The difficulty of a selector index (0 to 3); nothing for any other index.
  static std::optional<Difficulty> FromSelector(int index);
  // The multipliers of a difficulty; nothing for PACIFIC, which leaves them as they are.
  static std::optional<Multipliers> MultipliersOf(Difficulty difficulty);
  // base x multiplier for each period; the wave interval in whole minutes, truncated.
  static Periods Scale(const Periods& base, const Multipliers& multipliers);
};
