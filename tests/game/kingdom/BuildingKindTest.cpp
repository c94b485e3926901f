/*
 * Pins down how the building numbers 2 to 152 map to BuildingType, and the rules that hang on that
 * mapping: name keys, decorations, word matches, groups, siege weapons, collect icons and produced
 * resources. Most tests sweep all types or a range of numbers, gather what the function under test
 * answers into a set or map, and compare the whole with a written list, so a missing entry fails
 * as well as an extra one. The tests share no state, and only the one on the shipped rows opens
 * the game database; the others work on plain values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/Database.h"
#include "game/data/tables/Buildings.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/BuildingNameWords.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/BuildingType.h"

namespace {

// Casts every number from 0 to BuildingTypeCount - 1, so the sweeps rely on the enum running from
// 0 without gaps and on the count keeping up with it.
std::vector<BuildingType> AllTypes() {
  std::vector<BuildingType> types;
  for (int i = 0; i < BuildingTypeCount; ++i) types.push_back(static_cast<BuildingType>(i));
  return types;
}

TEST(BuildingKind, KindsTwoTo152AreOneToOneWithTheTypes) {
  // Inverts the mapping: for each type, the kinds that lead to it.
  std::map<BuildingType, std::vector<int>> kindsOf;
  for (int kind = BuildingKind::FirstKind; kind <= BuildingKind::LastKind; ++kind)
    kindsOf[BuildingKind::GetBuildingType(kind)].push_back(kind);
  // Indexing the map gives an empty list for a type that no kind reaches, so a gap fails with 0
  // just as a shared type fails with 2.
  for (const BuildingType type : AllTypes())
    EXPECT_EQ(kindsOf[type].size(), 1u)
        << BuildingTypeName(type) << " is reached by " << kindsOf[type].size() << " kinds";

  // The numbers that stand apart from kind - 1.
  // clang-format off
  const std::vector<std::pair<int, BuildingType>> fixed = {
      {2, BuildingType::Wall},          {18, BuildingType::WizardTower},   {19, BuildingType::Castle},
      {26, BuildingType::Church},       {28, BuildingType::DoctorsHut},    {30, BuildingType::RoadStraight},
      {54, BuildingType::RedBanner},    {55, BuildingType::SignPostSmall}, {85, BuildingType::Workshop},
      {86, BuildingType::BallistaTower}, {89, BuildingType::CannonTower},  {100, BuildingType::AnimalFarm},
      {101, BuildingType::LegendaryBeastTamer}, {130, BuildingType::HolmOakPlantation},
      {147, BuildingType::SkullAltar}, {148, BuildingType::WashingLine},  {152, BuildingType::Mausoleum},
  };
  // clang-format on
  for (const auto& [kind, type] : fixed)
    EXPECT_EQ(BuildingKind::GetBuildingType(kind), type) << "kind " << kind;
  // The controller's lookup by number must agree with the kind table: 30 is RoadStraight in both.
  EXPECT_EQ(BuildingController::GetBuildingTypeByNumber(30), BuildingType::RoadStraight);
}

TEST(BuildingKind, NumbersOutsideTheKindsGiveTheCastleButTheCheckedFormRefusesThem) {
  engine::LogCapture log;
  // Takes 0 and 1 just below the first kind, 153 just above the last, and the int limits, where
  // careless arithmetic on the number would overflow.
  for (const int kind : {INT_MIN, -1, 0, 1, 153, INT_MAX}) {
    EXPECT_EQ(BuildingKind::GetBuildingType(kind), BuildingType::Castle) << kind;
    EXPECT_FALSE(BuildingKind::TryGetBuildingType(kind, "loading building 7")) << kind;
  }
  // Six numbers are refused and six errors are expected in all, so falling back to the castle is
  // silent and only the checked form reports.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
  // The caller's text leads the message, so the log tells which load met the bad number.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "loading building 7: 153 is no building kind"));
  log.Clear();
  // Kind 19 really is the castle. The checked form keeps it apart from a bad number, which the
  // plain lookup also answers with Castle. Good numbers log nothing, hence the cleared log.
  EXPECT_EQ(BuildingKind::TryGetBuildingType(19), BuildingType::Castle);
  EXPECT_EQ(BuildingKind::TryGetBuildingType(152), BuildingType::Mausoleum);
  EXPECT_EQ(log.lines().size(), 0u);
}

// The game data keys each kind's row by the name key of its type: a kind whose row carries another
// name would price, name and produce as some other building.
TEST(BuildingKind, TheShippedBuildingRowsCarryTheNameKeyOfTheirKind) {
  engine::Database gameData;
  ASSERT_TRUE(gameData.OpenFile(std::string(THORNVALE_SHARE_DIR) + "/databases/GameData.sqlite", true))
      << gameData.LastError();
  // Ordered by Id so that a row's index can stand for its kind.
  const auto rows = gameData.Query<SQL::Tablas::Buildings>("SELECT * FROM Buildings ORDER BY Id");
  // Ids 0 to 152 make 153 rows; 0 and 1 are no kinds but still take up an index. Asserted first
  // because the loop indexes up to 152.
  ASSERT_EQ(rows.size(), 153u);
  for (int kind = BuildingKind::FirstKind; kind <= BuildingKind::LastKind; ++kind) {
    const auto& row = rows[static_cast<std::size_t>(kind)];
    // A gap or a repeated Id would shift the rows after it, and the names would then be compared
    // with the wrong kinds.
    EXPECT_EQ(row.Id, kind);
    EXPECT_EQ(row.Name, BuildingNameKey(BuildingKind::GetBuildingType(kind))) << "kind " << kind;
  }
  EXPECT_EQ(BuildingNameKey(BuildingType::LargeHouse), "BUILDING_LARGEHOUSE");
  // The key is BUILDING_ and the type's name in capitals, odd spelling included, so respelling the
  // type alone would part it from its row in the data.
  EXPECT_EQ(BuildingNameKey(BuildingType::Prision), "BUILDING_PRISION");
  EXPECT_EQ(BuildingNameKey(BuildingType::HayStack1), "BUILDING_HAYSTACK1");
}

TEST(BuildingKind, DecorationsAreExactlyTheNinetyOneListedTypes) {
  // clang-format off
  const std::set<std::string> listed = {
    "Tower", "Fence", "StoneFence", "Crop", "RoadStraight", "RoadTurn", "RoadCross", "Statue", "Well",
    "Crates", "Barrels", "Cart", "SignPost", "MetalCrates", "Pillar", "PolishedPillar", "ArchWay", "Banner",
    "Cage", "HangingCages", "StandingBarrels", "Grave", "Vases", "WaterTrough", "GreatBanner", "Spikes",
    "TreeFountain", "Monument", "SignPostSmall", "RedBanner", "CrossBanner", "SkullBanner", "Barrel",
    "WaterBarrel", "FoodBarrel", "CoalBarrel", "GoldBarrel", "BigBarrel", "BigCrate", "LongCrate", "Chest",
    "OrcChest", "LargeChest", "Bucket", "IronFence", "StoneIronFence", "SpikeFence", "StoneWall",
    "WoodFenceGate", "BlueTent", "RedTent", "BlueTentOpen", "RedTentOpen", "CoveredLunchPlace", "Table",
    "FirePit", "CookingFirePlace", "Gallows", "Stocks", "Guillotine", "TrainingDummy", "Target", "Grindstone",
    "Gate", "HighTower", "OrnateColumn", "Stall1", "Stall2", "Stall3", "OpenWall", "LettuceField", "RiceField",
    "PumpkinField", "WheatField", "OnionField", "EmptyField", "CornField", "CarrotField", "MixedField",
    "LargeStatue", "GiantStatue", "Scarecrow", "Wheelbarrow", "Fountain", "HayStack1", "HayStack2",
    "TallGrave", "SkullPole", "WashingLine", "SkullAltar", "StumpSeat",
  };
  // clang-format on
  ASSERT_EQ(listed.size(), 91u);
  // Collected by name, so a mismatch prints readable building names instead of numbers.
  std::set<std::string> decorations;
  for (const BuildingType type : AllTypes())
    if (BuildingController::IsBuildingDecoration(type))
      decorations.insert(std::string(BuildingTypeName(type)));
  EXPECT_EQ(decorations, listed);
  EXPECT_FALSE(BuildingController::IsBuildingDecoration(static_cast<BuildingType>(148)));
  // The types match the 151 kinds one to one and so run from 0 to 150. Both 151 and -1 lie outside
  // them and must answer false, not read past a table.
  EXPECT_FALSE(BuildingController::IsBuildingDecoration(static_cast<BuildingType>(151)));
  EXPECT_FALSE(BuildingController::IsBuildingDecoration(static_cast<BuildingType>(-1)));
}

// The production and training rules pick their skill by words in the name key; a word that matched
// one building too many would give that building another building's rule.
TEST(BuildingKind, NameWordsMatchOnlyTheirBuildings) {
  // The right side holds every type whose key contains the word anywhere: Barracks is also found
  // in BUILDING_ORCBARRACKS, and Training in two types. Blacksmith is expected in none, so a
  // building that began to match it would fail here.
  const std::vector<std::pair<std::string_view, std::set<std::string>>> words = {
      {BuildingNameWords::Dock, {"Dock"}},
      {BuildingNameWords::Mine, {"Mine"}},
      {BuildingNameWords::Market, {"Market"}},
      {BuildingNameWords::Inn, {"Inn"}},
      {BuildingNameWords::Wizard, {"WizardTower"}},
      {BuildingNameWords::Arena, {"Arena"}},
      {BuildingNameWords::Tournament, {"Tournament"}},
      {BuildingNameWords::Workshop, {"Workshop"}},
      {BuildingNameWords::Barracks, {"Barracks", "OrcBarracks"}},
      {BuildingNameWords::Training, {"TrainingField", "TrainingDummy"}},
      {BuildingNameWords::Blacksmith, {}},
  };
  // Compares whole sets, so a word that lost its building fails as well as one that gained
  // another.
  for (const auto& [word, expected] : words) {
    std::set<std::string> matched;
    for (const BuildingType type : AllTypes())
      if (BuildingNameKey(type).find(word) != std::string::npos)
        matched.insert(std::string(BuildingTypeName(type)));
    EXPECT_EQ(matched, expected) << word;
  }
}

TEST(BuildingKind, GroupsOfKindsAndTheirSiegeWeapons) {
  std::set<int> farms, fields, training, spare, docks;
  // Runs past both ends of 2 to 152, so a group test that accepted a number outside the kinds
  // would put it in a set.
  for (int kind = 0; kind <= 160; ++kind) {
    if (BuildingKind::IsFarm(kind)) farms.insert(kind);
    if (BuildingKind::IsField(kind)) fields.insert(kind);
    if (BuildingKind::IsCombatTraining(kind)) training.insert(kind);
    if (BuildingKind::IsSpareTimeDestination(kind)) spare.insert(kind);
    if (BuildingKind::IsDock(kind)) docks.insert(kind);
  }
  EXPECT_EQ(farms, (std::set<int>{4, 100, 130}));
  EXPECT_EQ(fields, (std::set<int>{121, 122, 123, 124, 125, 126, 127, 128, 129}));
  EXPECT_EQ(training, (std::set<int>{9, 10, 93}));
  EXPECT_EQ(spare, (std::set<int>{15, 20, 23, 24}));
  EXPECT_EQ(docks, (std::set<int>{8}));
  // Ties the bare numbers to the names: if the kinds were renumbered, 121 to 129 would no longer
  // all lead to keys containing FIELD.
  for (const int kind : fields)
    EXPECT_NE(BuildingNameKey(BuildingKind::GetBuildingType(kind)).find("FIELD"), std::string::npos) << kind;

  // Types without a siege weapon give an empty result and stay out of the map, so the comparison
  // also proves that no other building has one. PigLauncher and CatapultTower share the catapult.
  std::map<std::string, std::pair<KingdomField, std::string>> towers;
  for (const BuildingType type : AllTypes())
    if (const auto weapon = BuildingKind::SiegeWeaponFor(type))
      towers[std::string(BuildingTypeName(type))] = {weapon->field, std::string(weapon->textKey)};
  const std::map<std::string, std::pair<KingdomField, std::string>> expected = {
      {"BallistaTower", {KingdomField::Ballista, "BALLISTA"}},
      {"CatapultTower", {KingdomField::Catapult, "CATAPULT"}},
      {"PigLauncher", {KingdomField::Catapult, "CATAPULT"}},
      {"TrebuchetTower", {KingdomField::Trebuchet, "TREBUCHET"}},
      {"CannonTower", {KingdomField::Cannon, "CANNON"}},
      {"FireLauncher", {KingdomField::Magic_Pillar, "MAGIC_PILLAR"}},
  };
  EXPECT_EQ(towers, expected);
}

TEST(BuildingKind, CollectIconsBelongToTheProducingBuildingsOnly) {
  int withIcon = 0;
  for (const BuildingType type : AllTypes())
    if (!BuildingKind::ResourceGatheringName(BuildingNameKey(type)).empty()) ++withIcon;
  // The total guards the types not named below: an icon gained or lost anywhere changes it.
  EXPECT_EQ(withIcon, 31);
  EXPECT_EQ(BuildingKind::ResourceGatheringName("BUILDING_DOCK"), "fish");
  EXPECT_EQ(BuildingKind::ResourceGatheringName("BUILDING_ANIMALFARM"), "meat");
  EXPECT_EQ(BuildingKind::ResourceGatheringName("BUILDING_CRIPT"), "faith");
  // An empty name means no icon, as for a barracks, which is how the loop above tells the
  // producing buildings apart.
  EXPECT_EQ(BuildingKind::ResourceGatheringName("BUILDING_BARRACKS"), "");
  // The match is case-sensitive: the same words in small letters find nothing.
  EXPECT_EQ(BuildingKind::ResourceGatheringName("building_farm"), "");
}

TEST(BuildingKind, ProducedResourcesAreFoodWoodStoneGoldAndFaithOnly) {
  BuildingStats building;
  // Iron is positive yet must answer false below, because it is not one of the five produced
  // resources.
  building.ledger.iron = 5;
  building.ledger.food = 3;
  // Gold is one of the five, but a building that costs 2 gold does not produce it; the amount has
  // to be above zero.
  building.ledger.gold = -2;
  EXPECT_TRUE(BuildingController::DoesBuildingProduceResource(building, KingdomField::Food));
  EXPECT_FALSE(BuildingController::DoesBuildingProduceResource(building, KingdomField::Iron));
  EXPECT_FALSE(BuildingController::DoesBuildingProduceResource(building, KingdomField::Gold));
  // Wood is left at its starting value, so a resource of the right sort with no amount answers
  // false.
  EXPECT_FALSE(BuildingController::DoesBuildingProduceResource(building, KingdomField::Wood));
  // Faith is set only now, and the answer follows the ledger as it stands at the call.
  building.ledger.faith = 1;
  EXPECT_TRUE(BuildingController::DoesBuildingProduceResource(building, KingdomField::Faith));
}

}  // namespace
