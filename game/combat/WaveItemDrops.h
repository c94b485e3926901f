#pragma once

#include <functional>

// The rule of a wave's item drops: the drop tier a score earns and how many regular, rare and epic items
// the defeated enemies of each tier leave, with one draw from 0 to 100 an enemy (and a second one for
// each elite enemy at tier 4).
class WaveItemDrops {
 public:
  struct Counts {
    int regular = 0;
    int rare = 0;
    int epic = 0;
  };
  // Score 2 or 3 gives tier 2, 4 gives 3, 5 gives 4, any other 1.
  static int Tier(int score);
  // The drops of `scum` tier-1, `normal` tier-2 and `elite` tier-3 enemies at a drop tier.
  static Counts Draw(int scum, int normal, int elite, int tier, const std::function<int()>& draw);
};
