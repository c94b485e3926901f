#pragma once

// The achievement checks a caller can ask the games service for (the service evaluates the condition
// and unlocks the achievement that belongs to it). The numbers are fixed.
enum class Achivements : int {
  Soldiers50 = 0,
  Soldiers100 = 1,
  Food = 2,
  Wood = 3,
  Stone = 4,
  Iron = 5,
  Gold = 6,
  EnemyWaves = 7,
  Potions = 8,
  Beers = 9,
  Mushrooms = 10,
  Casualties = 11,
  Bosses = 12,
  Storage = 13,
  Mounts = 14,
  SiegeWeapons = 15,
  Level100 = 16,
  KingLevel = 17,
  Buildings = 18,
  Cannonballs = 19,
  Population10 = 20,
  Population50 = 21,
  Population100 = 22,
};
