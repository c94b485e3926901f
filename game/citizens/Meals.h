#pragma once

// The rules of one meal and of the three consumables, on plain numbers.
class Meals {
 public:
  // Food a citizen of that level eats at a feeding: 1 up to level 50, 2 from 51 (levels 100 and beyond
  // included, whether reached in play or loaded), 3 above 150.
  static int FoodPortion(int level);
  // Happiness after a mushroom whose draw (-15 to 14) was `draw`, kept within 0 to 100.
  static int AfterMushroom(int happiness, int draw);
  // Hit points after a potion: 25 more, never above the maximum.
  static int AfterPotion(int hp, int maxHP);
  // Happiness after a beer: 5 more, never above 100.
  static int AfterBeer(int happiness);
  // The mushroom's draw range: -15 up to and including 14.
  static constexpr int MushroomLeast = -15;
  static constexpr int MushroomMost = 14;
};
