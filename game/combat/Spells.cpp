/*
 * Looks up a spell's name in a fixed array indexed by the enum's number, so the two must keep the
 * same order.
 */
#include "game/combat/Spells.h"

#include <array>

std::string_view SpellName(Spells spell) {
  // A new spell needs its name at its own number and a higher SpellCount; a missing name would
  // compile and leave an empty entry at the end.
  static constexpr std::array<std::string_view, SpellCount + 1> names = {
      "None",
      "Fireball",
      "Meteor",
      "FireTornado",
      "Thunder",
      "Heal",
      "HealingRain",
      "LionsGuard",
      "GodRay",
      "PoisonSplash",
      "IceShards",
      "WinterKiss",
      "FreezingBliss",
      "NatureRoots",
      "NatureNuke",
      "FriendlyFoe",
      "SpeedBurst",
      "ArrowToTheKnee",
      "PerfectBubble",
      "Martyr",
      "PlanetDisaster",
      "FireWall",
      "Berserker",
      "WaterWeapons",
      "SquidSquad",
      "WaterSplash",
      "WaspSwarm",
      "Regeneration",
      "LeafShield",
      "LightningDome",
      "ChainLightning",
      "ElectricWeapons",
      "Shock",
      "LightWarrior",
      "SkeletonSquad",
      "EvilSummon",
      "DarkGolem",
      "DevilPact",
      "BurningFlames",
      "IceWeapons",
      "IceBlock",
      "IceAge",
  };
  const int i = static_cast<int>(spell);
  // Checked before the conversion to an unsigned index, so -1 or 42 yields "None".
  return i >= 1 && i <= SpellCount ? names[static_cast<std::size_t>(i)] : names[0];
}
