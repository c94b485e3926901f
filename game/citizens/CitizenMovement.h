#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class NavAgent;
}
class BuildingStats;
class Character;
class CitizenController;
class CitizenStats;
class GameController;

// A unit's walk after every new destination: how close counts as arrived, the monitor that watches the
// path (a citizen entering its work or shelter building on arrival, any unit giving up when the path
// cannot be walked) and, after a move the player ordered, a citizen's return to its own behaviour.
// Enemies walk under the same monitor; only their arrival radius is their own.
class CitizenMovement {
 public:
  // The arrival radius: 2 on the way to work or shelter, the reach of a chasing fighter, else 0.5; a
  // rider adds its mount's reach.
  static float ArrivalRadius(bool toBuilding, bool chasingFighter, float combatDistance, float mountReach);
  // A path the unit cannot walk: none could be planned, or it ends farther from the asked point than
  // the arrival radius (so a monitor never polls for ever on ground that does not reach).
  static bool PathInvalid(const engine::NavAgent& agent, const engine::Vector3& asked, float radius);

  void TakeHub(const GameController& hub, CitizenController& roster);

  // A citizen after a new destination: the entrance of its building or the agent's destination, the
  // citizens' radius, the monitor restarted (and, for a player's order, the return to its own behaviour).
  void AutoStop(CitizenStats& unit);
  // What every unit's AutoStop ends with: nothing while its monitor runs for the agent's destination;
  // else the destination and radius kept and the running monitor, if any, ended before a new one starts
  // (`moving` is cleared by a new order before this, so it cannot tell whether one runs). False when
  // nothing changed.
  bool Restart(Character& unit, const engine::Vector3& destination, float radius);
  // The movement monitor of any unit.
  engine::Routine Monitor(Character& unit);
  engine::Routine BeginAutoBehaviour(CitizenStats& unit);

 private:
  void Arrive(Character& unit);
  void Fail(Character& unit);
  // The entrance of the building the unit is going to, when it has one.
  bool TargetEntrance(const Character& unit, engine::Vector3& entrance) const;
  bool Selected(const Character& unit) const;

  CitizenController* roster_ = nullptr;
  ScreensRef inputControl;
  ScreensRef uIC;
  ScreensRef camControl;
};
