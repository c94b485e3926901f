/*
 * Turns a building type into its display-independent name and into the key built from that name.
 * The enum's numeric value is the index into one constant table, so the table's order must match
 * the enum's: moving or inserting an entry on one side alone shifts the names of the types after
 * it. The key function takes its name from the first function, so both share one range check and
 * one spelling.
 */
#include "game/kingdom/BuildingType.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<std::string_view, BuildingTypeCount> typeNames = {
    "Castle", "Wall", "House", "Farm", "Mill", "Sawmill", "Mine", "Dock", "Barracks", "TrainingField", "Tower",
    "Fence", "StoneFence", "Crop", "Market", "Graveyard", "Forge", "WizardTower", "RoadStraight", "Inn",
    "Prision", "Stable", "Tournament", "AirShipField", "LargeHouse", "DoctorsHut", "Arena", "AnimalFarm",
    "Church", "ThiefsDen", "RoadTurn", "RoadCross", "Statue", "Well", "Crates", "Barrels", "Cart", "SignPost",
    "MetalCrates", "Pillar", "PolishedPillar", "ArchWay", "Banner", "Cage", "HangingCages", "StandingBarrels",
    "Grave", "Vases", "WaterTrough", "GreatBanner", "Spikes", "TreeFountain", "Monument", "SignPostSmall",
    "RedBanner", "CrossBanner", "SkullBanner", "Barrel", "WaterBarrel", "FoodBarrel", "CoalBarrel",
    "GoldBarrel", "BigBarrel", "BigCrate", "LongCrate", "Chest", "OrcChest", "LargeChest", "Bucket",
    "IronFence", "StoneIronFence", "SpikeFence", "StoneWall", "WoodFenceGate", "BlueTent", "RedTent",
    "BlueTentOpen", "RedTentOpen", "CoveredLunchPlace", "Table", "FirePit", "CookingFirePlace", "Warehouse",
    "LargeWarehouse", "BallistaTower", "CatapultTower", "TrebuchetTower", "Workshop", "CannonTower", "Temple",
    "Oracle", "OrcHut", "OrcBarracks", "OrcChurch", "OrcTemple", "ChallengeHorn", "PigLauncher",
    "FireLauncher", "BeastTamer", "LegendaryBeastTamer", "Cript", "TreeHouse", "LuxuryHouse", "Mansion",
    "Gallows", "Stocks", "Guillotine", "TrainingDummy", "Target", "Grindstone", "Gate", "HighTower",
    "OrcWatchtower", "WatchTower", "OrnateColumn", "Stall1", "Stall2", "Stall3", "OpenWall", "LettuceField",
    "RiceField", "PumpkinField", "WheatField", "OnionField", "EmptyField", "CornField", "CarrotField",
    "MixedField", "HolmOakPlantation", "PinePlantation", "OakPlantation", "AppleFarm", "LargeStatue",
    "GiantStatue", "Scarecrow", "Wheelbarrow", "Fountain", "WeaponShop", "ArmorShop", "HelmetShop",
    "AccessoriesShop", "HayStack1", "HayStack2", "TallGrave", "SkullPole", "WashingLine", "SkullAltar",
    "StumpSeat", "MushroomFarm", "WitchHut", "Mausoleum",
};
// clang-format on

}  // namespace

std::string_view BuildingTypeName(BuildingType type) {
  // The value is range-checked as a signed number before it becomes an index, so a type cast from
  // a negative or too large integer gives an empty view. The views point at string literals and
  // stay valid for the whole run.
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= BuildingTypeCount) return {};
  return typeNames[static_cast<std::size_t>(index)];
}

std::string BuildingNameKey(BuildingType type) {
  std::string key = "BUILDING_";
  // Just a to z are raised, without the locale; digits and capitals pass through and no separator
  // goes between words. LargeHouse gives BUILDING_LARGEHOUSE and Stall1 gives BUILDING_STALL1. An
  // out-of-range type has no letters to add, so the bare prefix comes back.
  for (const char c : BuildingTypeName(type))
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return key;
}
