#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class NavAgent;
}
class BuildingStats;
class CitizenController;
class CitizenStats;
class GameController;
class InputController;

// A citizen's walk after every new destination: how close counts as arrived, the monitor that watches
// the path (entering the work or shelter building on arrival, giving up when the path cannot be
// walked) and, after a move the player ordered, the return to its own behaviour.
class CitizenMovement {
 public:
  // The arrival radius: 2 on the way to work or shelter, the reach of a chasing fighter, else 0.5; a
  // rider adds its mount's reach.
  static float ArrivalRadius(bool toBuilding, bool chasingFighter, float combatDistance, float mountReach);
  // A path the unit cannot walk: none could be planned, or it ends farther from the asked point than
  // the arrival radius (so a monitor never polls for ever on ground that does not reach).
  static bool PathInvalid(const engine::NavAgent& agent, const engine::Vector3& asked, float radius);

  void TakeHub(const GameController& hub, CitizenController& roster);

  // After a new destination: nothing when the monitor works on it already; else the radius, the old
  // monitor ended, a new one started (and, for a player's order, the return to its own behaviour).
  void AutoStop(CitizenStats& unit);
  engine::Routine Monitor(CitizenStats& unit);
  engine::Routine BeginAutoBehaviour(CitizenStats& unit);

 private:
  void Arrive(CitizenStats& unit);
  void Fail(CitizenStats& unit);
  // The entrance of the building the unit is going to, when it has one.
  bool TargetEntrance(const CitizenStats& unit, engine::Vector3& entrance) const;
  bool Selected(const CitizenStats& unit) const;

  CitizenController* roster_ = nullptr;
  engine::Ref<InputController> inputControl;
};
