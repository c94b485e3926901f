#pragma once

#include <string_view>

// The spells of the book by their number; a member's name is also the name of the spell's effect
// object in the spell pool.
enum class Spells : int {
  None = 0,
  Fireball = 1,
  Meteor = 2,
  FireTornado = 3,
  Thunder = 4,
  Heal = 5,
  HealingRain = 6,
  LionsGuard = 7,
  GodRay = 8,
  PoisonSplash = 9,
  IceShards = 10,
  WinterKiss = 11,
  FreezingBliss = 12,
  NatureRoots = 13,
  NatureNuke = 14,
  FriendlyFoe = 15,
  SpeedBurst = 16,
  ArrowToTheKnee = 17,
  PerfectBubble = 18,
  Martyr = 19,
  PlanetDisaster = 20,
  FireWall = 21,
  Berserker = 22,
  WaterWeapons = 23,
  SquidSquad = 24,
  WaterSplash = 25,
  WaspSwarm = 26,
  Regeneration = 27,
  LeafShield = 28,
  LightningDome = 29,
  ChainLightning = 30,
  ElectricWeapons = 31,
  Shock = 32,
  LightWarrior = 33,
  SkeletonSquad = 34,
  EvilSummon = 35,
  DarkGolem = 36,
  DevilPact = 37,
  BurningFlames = 38,
  IceWeapons = 39,
  IceBlock = 40,
  IceAge = 41,
};

inline constexpr int SpellCount = 41;

// The member's name ("Fireball"); "None" for any value outside 1..41.
std::string_view SpellName(Spells spell);
