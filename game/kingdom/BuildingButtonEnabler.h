#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BuildingController;
class GameController;

// A building-menu button shown only for some kinds of selected building: one frame after the menu
// opens, `obj` is on when the selected building's kind id is accepted, off otherwise.
class BuildingButtonEnabler : public engine::Component {
 public:
  std::vector<int> acceptedTypes;
  engine::Ref<engine::GameObject> obj;

  // The building registry, which knows the selected building.
  void TakeHub(const GameController& hub);
  engine::Ref<BuildingController> buildingControl;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine ShowForSelected();
};
