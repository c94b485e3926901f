#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class GameObject;
}
class BuildingController;
class BuildingStats;
class Character;
class CitizenController;
class GameController;

// The roster's orders that move a unit: hire a citizen into a building and send it there, send a
// non-fighter to the nearest free shelter, send any unit to a point, bring a citizen out of its
// building. Arrival and entering belong to the unit's movement.
class CitizenOrders {
 public:
  void TakeHub(const GameController& hub, CitizenController& roster);

  // The building with that id among the placed ones, or none (for 0 and an unknown id alike).
  BuildingStats* BuildingById(int id) const;
  // A building's entrance, when it has one: a building without one is never a work, shelter or path
  // target.
  static bool EntranceOf(const BuildingStats* building, engine::Vector3& entrance);

  // Hires the citizen into `building` when it has a free worker slot (or it works there already) and
  // walks it to the entrance; with no building, walks it to its own workplace (nothing without one).
  // A fighting combatant is not sent; a full building is told to the player.
  void CitizenGoToWork(Character* citizen, engine::GameObject* building = nullptr);
  void CitizenSetBuildingPath(const engine::Vector3& entrance, Character& citizen);
  // A jobless non-fighter heads for the first free bed of the nearest building, or of the next one
  // farther away when that one is full; with no building within reach it turns fighter.
  void CitizenGoToShelter(Character* citizen);
  // The one mover of citizens and enemies: nothing off the ground or under the player's orders.
  void CitizenToDestination(Character* unit, const engine::Vector3& destination);
  // Agent, visible parts, collider and animator back on; out of its work or shelter; on its mount.
  void SingleCitizenExitBuilding(Character* unit);

  // The minimap marker a citizen coming out of a building takes: none for the King (id 1), a combatant's
  // when the minimap shows combatants, a non-combatant's when it shows those; none otherwise.
  static const char* ExitMarkerKind(int id, bool combatant, bool combatantsShown, bool nonCombatantsShown);
  // The unit gets its marker by that rule (one a citizen: a shown marker is kept); true when its kind of
  // marker is shown on the minimap.
  bool ExitMarker(Character& unit);

  // A text key told to the player.
  void Advise(const std::string& key) const;

 private:
  // The player's text of a key; the key itself (and an error logged) when it has none.
  std::string Text(const std::string& key) const;

  CitizenController* roster_ = nullptr;
  engine::Ref<BuildingController> buildingControl;
  ScreensRef uIC;
};
