/*
 * Translates kind ids into building types and answers which group a kind or type belongs to, what
 * siege weapon it uses and what collect icon it shows. Two numberings meet here: the group checks
 * on whole numbers take kind ids, while the decoration and siege weapon checks take the type that
 * the table gives for a kind. Everything rests on constant data, so the calls keep no state and
 * may come in any order.
 */
#include "game/kingdom/BuildingKind.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace {

// The type of each kind id, indexed by kind - 2. It is not kind - 1 throughout: the castle is kind 19,
// the straight road kind 30, and some houses, banners, siege towers and farms stand apart likewise.
// Saves store these numbers, so the table never changes.
// clang-format off
constexpr std::array<std::int32_t, BuildingKind::LastKind - BuildingKind::FirstKind + 1> kindToType = {
      1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  // kinds 2-11
     11,  12,  13,  14,  15,  16,  17,   0,  19,  20,  // kinds 12-21
     21,  22,  23,  24,  28,  29,  25,  26,  18,  30,  // kinds 22-31
     31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  // kinds 32-41
     41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  // kinds 42-51
     51,  52,  54,  53,  55,  56,  57,  58,  59,  60,  // kinds 52-61
     61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  // kinds 62-71
     71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  // kinds 72-81
     81,  82,  83,  87,  84,  85,  86,  88,  89,  90,  // kinds 82-91
     91,  92,  93,  94,  95,  96,  97,  98,  27,  99,  // kinds 92-101
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109,  // kinds 102-111
    110, 111, 112, 113, 114, 115, 116, 117, 118, 119,  // kinds 112-121
    120, 121, 122, 123, 124, 125, 126, 127, 128, 129,  // kinds 122-131
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139,  // kinds 132-141
    140, 141, 142, 143, 144, 146, 145, 147, 148, 149,  // kinds 142-151
    150,                                                // kind 152
};
// clang-format on

// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> gatheringNames = {{
    {"BUILDING_FARM", "wheat"},
    {"BUILDING_MILL", "wheat"},
    {"BUILDING_APPLEFARM", "apple"},
    {"BUILDING_ANIMALFARM", "meat"},
    {"BUILDING_DOCK", "fish"},
    {"BUILDING_MUSHROOMFARM", "mushroom"},
    {"BUILDING_SAWMILL", "wood"},
    {"BUILDING_HOLMOAKPLANTATION", "wood"},
    {"BUILDING_OAKPLANTATION", "wood"},
    {"BUILDING_PINEPLANTATION", "wood"},
    {"BUILDING_MINE", "stone"},
    {"BUILDING_FORGE", "gold"},
    {"BUILDING_MARKET", "gold"},
    {"BUILDING_INN", "gold"},
    {"BUILDING_WIZARDTOWER", "gold"},
    {"BUILDING_STABLE", "gold"},
    {"BUILDING_ARENA", "gold"},
    {"BUILDING_TOURNAMENT", "gold"},
    {"BUILDING_AIRSHIPFIELD", "gold"},
    {"BUILDING_DOCTORSHUT", "gold"},
    {"BUILDING_THIEFSDEN", "gold"},
    {"BUILDING_BEASTTAMER", "gold"},
    {"BUILDING_LEGENDARYBEASTTAMER", "gold"},
    {"BUILDING_CHURCH", "faith"},
    {"BUILDING_TEMPLE", "faith"},
    {"BUILDING_ORCCHURCH", "faith"},
    {"BUILDING_ORCTEMPLE", "faith"},
    {"BUILDING_ORACLE", "faith"},
    {"BUILDING_GRAVEYARD", "faith"},
    {"BUILDING_CRIPT", "faith"},
    {"BUILDING_MAUSOLEUM", "faith"},
}};
// clang-format on

}  // namespace

BuildingType BuildingKind::GetBuildingType(int kind) {
  // The range test must come before the lookup, which has no check of its own. Castle is also the
  // answer for kind 19, so a caller can't tell a bad number from a real castle here;
  // TryGetBuildingType can.
  if (kind < FirstKind || kind > LastKind) return BuildingType::Castle;
  // Kind 26 reads index 24 and gives type 28, while kind 25 reads index 23 and gives type 24.
  return static_cast<BuildingType>(kindToType[static_cast<std::size_t>(kind - FirstKind)]);
}

std::optional<BuildingType> BuildingKind::TryGetBuildingType(int kind, std::string_view caller) {
  // Tests the range itself instead of looking at the result, since GetBuildingType would answer a
  // bad number with a valid type.
  if (kind < FirstKind || kind > LastKind) {
    engine::Log::Error("{}: {} is no building kind (kinds run from {} to {}); the building is left out",
                       caller, kind, FirstKind, LastKind);
    return std::nullopt;
  }
  return GetBuildingType(kind);
}

bool BuildingKind::IsDecoration(BuildingType type) {
  // These are type numbers, not kind ids. The straight road is kind 30 but type 18, which is why
  // 18 stands alone in the list.
  const auto v = static_cast<int>(type);
  return (v >= 10 && v <= 13) || v == 18 || (v >= 30 && v <= 81) || (v >= 104 && v <= 111) ||
         (v >= 114 && v <= 127) || (v >= 132 && v <= 136) || (v >= 141 && v <= 147);
}

// Kinds 4, 100 and 130 are types 3, 27 and 128 in the table, so a type number passed here would
// give a wrong answer.
bool BuildingKind::IsFarm(int kind) { return kind == 4 || kind == 100 || kind == 130; }

// Kinds 121 to 129 are types 119 to 127, which lie inside the decoration range 114 to 127: a field
// is a decoration too.
bool BuildingKind::IsField(int kind) { return kind >= 121 && kind <= 129; }

bool BuildingKind::IsDock(int kind) { return kind == 8; }

bool BuildingKind::IsCombatTraining(int kind) { return kind == 9 || kind == 10 || kind == 93; }

bool BuildingKind::IsSpareTimeDestination(int kind) {
  return kind == 15 || kind == 20 || kind == 23 || kind == 24;
}

std::optional<BuildingKind::SiegeWeapon> BuildingKind::SiegeWeaponFor(BuildingType type) {
  switch (type) {
    case BuildingType::BallistaTower:
      return SiegeWeapon{KingdomField::Ballista, "BALLISTA"};
    case BuildingType::CatapultTower:
    // The pig launcher draws on the same stock as the catapult tower, so the two compete for one
    // count.
    case BuildingType::PigLauncher:
      return SiegeWeapon{KingdomField::Catapult, "CATAPULT"};
    case BuildingType::TrebuchetTower:
      return SiegeWeapon{KingdomField::Trebuchet, "TREBUCHET"};
    case BuildingType::CannonTower:
      return SiegeWeapon{KingdomField::Cannon, "CANNON"};
    case BuildingType::FireLauncher:
      return SiegeWeapon{KingdomField::Magic_Pillar, "MAGIC_PILLAR"};
    default:
      return std::nullopt;
  }
}

// The whole key must match, unlike the ledger's word search: "BUILDING_FARM" finds wheat, but a
// longer key that contains it doesn't. The returned view points at a constant string and stays
// valid.
std::string_view BuildingKind::ResourceGatheringName(std::string_view nameKey) {
  for (const auto& [key, icon] : gatheringNames)
    if (key == nameKey) return icon;
  return {};
}
