#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Screens.h"

class PoolingSystem;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The floating gathering buttons. Each is a pooled copy (one pool entry per icon: "wheat", "apple",
// "meat", "fish", "mushroom", "wood", "stone", "gold", "faith") that pulses over its building while it
// waits; a tap flies it in half a second to its counter in the resource bar, where the building's
// waiting production (or a fixed amount for no building) is credited and the button goes back to its
// pool.
class ResourcesGatheringUIManager : public engine::Component, public Screens {
 public:
  // The resource bar's counters the icons fly to.
  engine::Ref<engine::Transform> FoodDestination, WoodDestination, StoneDestination, GoldDestination,
      FaithDestination;
  // The pool on this object, taken at start.
  engine::Ref<PoolingSystem> GatheringButtonPool;

  // Names of the icons, in the pool's entry order.
  static const std::vector<std::string>& IconNames();

  // A pool without entries gets the nine shipped buttons, two copies each, growing when all are out.
  void Awake() override;
  void Start() override;

  // A button from the pool named `resource`, following `location`; amount 0 waits for a tap, any
  // other amount flies at once. Nothing (logged) when there is no such pool or no copy to give now.
  engine::Transform* AddGatheringButton(engine::Transform* location, int idBuilding, const std::string& resource,
                                        int amount) override;
  void UpdateGatheringButtonOnclick(engine::Transform* button, engine::Transform* location, const std::string& resource,
                                    int idBuilding, int amount);
  void IconToResourcesBar(engine::Transform* button, const std::string& iconKind, int idBuilding, int amount);
  void RemoveGatheringButton(engine::Transform* button) override;
  // The button is on its way to the resource bar.
  bool Flying(const engine::Transform* button) const override;

  // A button's side in pixels: the screen's width / 17.
  static float ButtonSide();

 private:
  void Arrive(engine::Transform* button, int siblingIndex, const std::string& iconKind, int idBuilding, int amount);
  void TakeDestinations();

  std::vector<engine::Ref<engine::Transform>> flying_;
};
