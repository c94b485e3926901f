#pragma once

#include <optional>
#include <string_view>

#include "game/kingdom/BuildingType.h"
#include "game/kingdom/KingdomField.h"

// The kind id is what a save stores for a building (Playerbuildings.Buildingkind, the Buildings row's
// Id, a building's buldingKind): a whole number from 2 to 152. This class turns it into the building's
// type and knows the fixed groups of kinds and types that the buildings code treats specially.
class BuildingKind {
 public:
  static constexpr int FirstKind = 2;
  static constexpr int LastKind = 152;

  // The type of a kind id; Castle for any number outside 2 to 152.
  static BuildingType GetBuildingType(int kind);
  // The same for numbers read from a save or handed in by a button: nothing (and an error in the log,
  // naming `caller`) for a number that is no building kind, so a damaged row can never turn into a
  // second castle.
  static std::optional<BuildingType> TryGetBuildingType(int kind, std::string_view caller = "building kind");

  // Farms take +1 food rate from every field in range; fields give it.
  static bool IsFarm(int kind);
  static bool IsField(int kind);
  // The dock shows the coast build areas while it is being placed.
  static bool IsDock(int kind);
  // Where workers train combat (the citizens' training-focus command).
  static bool IsCombatTraining(int kind);
  // Where citizens spend their spare time.
  static bool IsSpareTimeDestination(int kind);
  // The decorations: the types that neither work nor house anyone (fences, paths, statues, flowers...).
  static bool IsDecoration(BuildingType type);

  // A defence tower needs one siege weapon of its kind in stock to be bought, and uses it up when placed.
  struct SiegeWeapon {
    KingdomField field;        // the kingdom's count of that weapon
    std::string_view textKey;  // the weapon's name, for the "missing resource" advice
  };
  static std::optional<SiegeWeapon> SiegeWeaponFor(BuildingType type);

  // The collect icon a producing building shows ("wheat", "wood", "gold", ...), by its name key;
  // empty for a building that has none.
  static std::string_view ResourceGatheringName(std::string_view nameKey);
};
