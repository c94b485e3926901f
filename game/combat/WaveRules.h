#pragma once

#include <array>
#include <functional>

#include "game/kingdom/KingdomField.h"

// A wave's numbers and their rules, with no scene: its size and faction from the last wave and the
// population, the bonus an enemy gets by its tier, the score of a defence and what it pays.
class WaveRules {
 public:
  // (minimum, maximum exclusive) -> a whole number in that range; the game's random source by default.
  using RandomRange = std::function<int(int, int)>;

  struct Composition {
    int waveNum = 0;
    int scum = 0;
    int normal = 0;
    int elite = 0;
    // 0 undead, 1 orcs, 2 humans, 3 beasts, 4 water dwellers.
    int faction = 0;
    int goldReward = 0;
    int startPositions = 0;
    int Total() const { return scum + normal + elite; }
  };
  // The next wave after wave `lastWave` for a kingdom of `citizens`; the difficulty's multiplier counts
  // only by its whole part (EASY's 0.75 as 0, HARD's 1.2 as 1). The faction is drawn from 0 to 4.
  static Composition Compose(int lastWave, int startPositions, int citizens, float waveNumMultiplier,
                             const RandomRange& range = {});
  // Every tenth wave brings a boss.
  static bool BossWave(int waveNum) { return waveNum % 10 == 0; }

  // Tiers: 1 scum, 2 normal, 3 elite, 4 boss.
  struct Bonus {
    int combat = 0;
    // Added to the hit points, and the maximum set to the new hit points (only when above 0).
    int hP = 0;
  };
  // The bonus of an enemy of tier `rank` in wave `waveNum`; `bossFigure` for a boss's own figure.
  static Bonus TierBonus(int rank, int waveNum, bool bossFigure);

  // The score of a defence, 0 to 5, from the citizens lost and the enemies defeated.
  static int Score(int waveNum, int casualties, int defeated);

  // The five reward slots, in order: gold, faith, food, stone, iron.
  static constexpr int Slots = 5;
  using Amounts = std::array<int, Slots>;
  static const std::array<KingdomField, Slots>& RewardKinds();
  // What a wave pays at `score`: the slots below the score, each with its own draw from 5 to 29, gold
  // and iron cut to two thirds and faith halved; a boss wave pays nothing.
  static Amounts Rewards(const Composition& wave, int score, const RandomRange& range = {});
};
