#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kingdom/Requirement.h"

class GameController;
class GameRequirementController;

// Shows or hides an interface object when any one of several requirements holds, one frame after it is
// enabled: the first that holds, in list order, decides (the rest are not asked); a `RequirementsMet` set
// by hand counts as met once. Met, the object is shown when `activateIfRequirements` is set and hidden
// otherwise, and without `continuousCheck` the component switches itself off; not met, an object shown by
// requirements is hidden.
class MultiOptionRequirement : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RestrictedObject;
  std::vector<Requirement> Requirements;
  // Carried for the scene data; not read.
  Requirement req = Requirement::None;
  bool secondaryRestriction = false;
  int amount = 0;
  bool activateIfRequirements = false;
  bool continuousCheck = true;
  bool RequirementsMet = false;

  void Awake() override;
  void TakeHub(const GameController& hub);
  void OnEnable() override;
  void Check();

 private:
  engine::Routine CheckNextFrame();
  engine::Ref<GameRequirementController> requirements;
};
