#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class GameController;
class PlinthPlacement;

// The trigger on a placement preview: while it touches a building (roads excepted) or water, the
// placement's BuildingCollision is set. It keeps every counting contact, so leaving one while
// touching another keeps the preview red.
class PlacementCollisionDetection : public engine::Component {
 public:
  // Nothing counts (buildings and water alike).
  bool onlyEnviroment = false;

  // Whether a contact with `other` turns the preview red.
  bool Counts(const engine::Collider& other) const;
  bool Colliding() const { return !contacts_.empty(); }

  // The placement instance on the hub's camera (the class-wide one without a hub).
  void TakeHub(const GameController& hub);
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;

 private:
  void Touch(engine::Collider* other);
  void Publish();

  std::vector<engine::Ref<engine::Collider>> contacts_;
  engine::Ref<PlinthPlacement> plinthPlacement_;
};
