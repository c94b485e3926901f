/*
 * Works out its results from the arguments alone; a potion at 90 of 100 hit points gives min(100,
 * 115), so 100.
 */
#include "game/citizens/Meals.h"

#include <algorithm>

int Meals::FoodPortion(int level) {
  if (level > 150) return 3;
  return level > 50 ? 2 : 1;
}

int Meals::AfterMushroom(int happiness, int draw) { return std::clamp(happiness + draw, 0, 100); }

int Meals::AfterPotion(int hp, int maxHP) { return std::min(maxHP, hp + 25); }

int Meals::AfterBeer(int happiness) { return std::min(100, happiness + 5); }
