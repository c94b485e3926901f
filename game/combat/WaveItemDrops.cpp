/*
 * Turns a score into a drop tier and counts a wave's drops from supplied draws. Each higher tier
 * adds a pass over the enemies to those of the tiers below.
 */
#include "game/combat/WaveItemDrops.h"

int WaveItemDrops::Tier(int score) {
  switch (score) {
    case 2:
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 1;
  }
}

WaveItemDrops::Counts WaveItemDrops::Draw(int scum, int normal, int elite, int tier, const std::function<int()>& draw) {
  Counts counts;
  for (int i = 0; i < scum; ++i)
    if (draw() >= 90) ++counts.regular;
  if (tier >= 2)
    for (int i = 0; i < normal; ++i) {
      const int r = draw();
      // The higher threshold comes first: 95 and up is rare, 90 to 94 regular.
      if (r >= 95)
        ++counts.rare;
      else if (r >= 90)
        ++counts.regular;
    }
  if (tier >= 3)
    for (int i = 0; i < elite; ++i)
      if (draw() >= 98) ++counts.epic;
  if (tier >= 4)
    for (int i = 0; i < elite; ++i)
      if (draw() == 100) ++counts.epic;
  return counts;
}
