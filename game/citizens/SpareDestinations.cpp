/*
 * Hands out places for idle citizens and keeps a head count for each. Spot i is both child i of
 * DestinationArray and entry i of SpareDestinationCrowd, so the two must grow together and in the
 * same order. A citizen's ActualSpareDestination names the count it occupies, or -1 for none.
 */
#include "game/citizens/SpareDestinations.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/BuildingStats.h"

int SpareDestinations::SpotCount() const {
  const engine::Transform* spots = DestinationArray.get();
  const int children = spots ? spots->childCount() : 0;
  // The smaller of the two sizes keeps both the child lookup and the count lookup in range.
  return std::min(children, static_cast<int>(SpareDestinationCrowd.size()));
}

engine::Vector3 SpareDestinations::SpotPosition(int spot) const { return DestinationArray->GetChild(spot)->position(); }

void SpareDestinations::PrepareSpareDestination() {
  // Appends to the counts instead of replacing them, so it has to run once and before buildings
  // add spots, or their children would be counted twice.
  if (const engine::Transform* spots = DestinationArray.get())
    SpareDestinationCrowd.resize(SpareDestinationCrowd.size() + static_cast<std::size_t>(spots->childCount()), 0);
}

void SpareDestinations::InitialSpareDestinationCheck(const std::vector<engine::Ref<BuildingStats>>& buildings) {
  for (const auto& building : buildings)
    if (building) CheckNewSpareDestination(*building);
}

void SpareDestinations::CheckNewSpareDestination(BuildingStats& building) {
  if (IsSpareTimeKind(building.buldingKind)) AddSpareDestination(building);
}

void SpareDestinations::AddSpareDestination(BuildingStats& building) {
  if (!DestinationArray || !building.entrance) return;
  // A spot of its own where the entrance stands: the building keeps its door, which goes with it when the
  // building goes back to its pool and comes out elsewhere.
  engine::GameObject* spot = engine::GameObject::Create("Spot_" + std::to_string(building.id), DestinationArray.get());
  spot->transform()->SetPosition(building.entrance->position());
  SpareDestinationCrowd.push_back(0);
}

engine::Vector3 SpareDestinations::SelectRandomSpareDestination(CitizenStats& citizen) {
  // Drawn among the spots that may be taken, so a full map never holds the frame.
  const int count = SpotCount();
  const auto refused = [this, &citizen](int spot) {
    return SpareDestinationCrowd[spot] >= Capacity || spot == citizen.ActualSpareDestination ||
           SpotPosition(spot) == citizen.autoDestination;
  };
  int open = 0;
  for (int spot = 0; spot < count; ++spot)
    if (!refused(spot)) ++open;
  // The citizen keeps the spot it holds, and no count changes.
  if (open == 0) return citizen.transform()->position();
  int pick = engine::Random::Range(0, open);
  for (int spot = 0; spot < count; ++spot) {
    // Refused spots do not use up the pick: with spots 1, 4 and 6 open and a pick of 2, spots 1
    // and 4 are passed and 6 is taken.
    if (refused(spot) || pick-- > 0) continue;
    ++SpareDestinationCrowd[spot];
    // Leave resets the index to -1, so the new spot is written after it.
    Leave(citizen);
    citizen.ActualSpareDestination = spot;
    return SpotPosition(spot);
  }
  return citizen.transform()->position();
}

void SpareDestinations::Leave(CitizenStats& citizen) {
  const int spot = citizen.ActualSpareDestination;
  if (spot >= 0 && spot < static_cast<int>(SpareDestinationCrowd.size()) && SpareDestinationCrowd[spot] > 0)
    --SpareDestinationCrowd[spot];
  citizen.ActualSpareDestination = -1;
}
