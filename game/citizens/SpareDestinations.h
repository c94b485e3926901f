#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}
class BuildingStats;
class CitizenStats;

// The spots where citizens spend their spare time: the children of the scene's destination object and
// the entrances of the kingdom's market, inn, tournament and airship field, each taking ten citizens.
class SpareDestinations {
 public:
  // The most citizens a spot takes.
  static constexpr int Capacity = 10;
  // The building kinds whose entrances are spots.
  static bool IsSpareTimeKind(int kind) { return kind == 15 || kind == 20 || kind == 23 || kind == 24; }

  engine::Ref<engine::Transform> DestinationArray;
  // Entry i: the citizens that chose spot i.
  std::vector<int> SpareDestinationCrowd;

  // One count for each spot the scene has.
  void PrepareSpareDestination();
  void InitialSpareDestinationCheck(const std::vector<engine::Ref<BuildingStats>>& buildings);
  void CheckNewSpareDestination(BuildingStats& building);
  // A spot at the building's entrance (a new child of the spots' object; the entrance stays the
  // building's).
  void AddSpareDestination(BuildingStats& building);
  // A spot drawn among those with room that are neither the one the citizen holds nor its present
  // destination; the citizen's count moves there. With none, the citizen's own place (it idles where it stands).
  engine::Vector3 SelectRandomSpareDestination(CitizenStats& citizen);
  // The citizen gives its spot back.
  void Leave(CitizenStats& citizen);

 private:
  int SpotCount() const;
  engine::Vector3 SpotPosition(int spot) const;
};
