/*
 * Keeps a list of the colliders that block a placement and reports to the placement whether any is
 * left. Enter and stay add through `Touch`, exit and disable remove, and each of them ends in
 * `Publish`.
 */
#include "game/kingdom/PlacementCollisionDetection.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"

THORNVALE_COMPONENT(PlacementCollisionDetection, onlyEnviroment);

void PlacementCollisionDetection::TakeHub(const GameController& hub) { plinthPlacement_ = hub.plinthPlacement; }

void PlacementCollisionDetection::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  // Falls back to the class-wide instance when the hub is absent or has no placement.
  if (!plinthPlacement_) plinthPlacement_ = PlinthFirstPersonPlacement::Instance;
}

bool PlacementCollisionDetection::Counts(const engine::Collider& other) const {
  if (onlyEnviroment) return false;
  if (other.CompareTag("Water")) return true;
  // "Road" may stand anywhere in the name, and its case matters.
  return other.CompareTag("Building") && other.name().find("Road") == std::string::npos;
}

void PlacementCollisionDetection::Touch(engine::Collider* other) {
  if (!other || !Counts(*other)) return;
  // Stay repeats for the same collider, which must be listed once.
  if (std::find(contacts_.begin(), contacts_.end(), other) == contacts_.end()) contacts_.emplace_back(other);
  Publish();
}

void PlacementCollisionDetection::OnTriggerEnter(engine::Collider* other) { Touch(other); }

void PlacementCollisionDetection::OnTriggerStay(engine::Collider* other) { Touch(other); }

void PlacementCollisionDetection::OnTriggerExit(engine::Collider* other) {
  std::erase_if(contacts_, [other](const engine::Ref<engine::Collider>& c) { return c.get() == other; });
  Publish();
}

// Without this, a preview switched off while touching would leave `BuildingCollision` set.
void PlacementCollisionDetection::OnDisable() {
  contacts_.clear();
  Publish();
}

// Prunes before reporting, since a collider that vanished may never send an exit.
void PlacementCollisionDetection::Publish() {
  // A contact switched off or gone no longer touches anything.
  std::erase_if(contacts_, [](const engine::Ref<engine::Collider>& c) { return !c || !c->isActiveAndEnabled(); });
  if (plinthPlacement_) plinthPlacement_->BuildingCollision = !contacts_.empty();
}
