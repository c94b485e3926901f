#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kingdom/Requirement.h"

class GameController;
class GameRequirementController;

// Shows or hides an interface object by a requirement (and a second one when `secondaryRestriction` is
// set): one frame after it is enabled and on StartCheck. Met, the object is shown when
// `activateIfRequirements` is set and hidden otherwise, and without `continuousCheck` the component
// switches itself off; not met, an object shown by requirements is hidden, any other is left as it is.
class RequirementRestriction : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RestrictedObject;
  Requirement req = Requirement::None;
  Requirement req2 = Requirement::None;
  int amount = 0;
  bool activateIfRequirements = false;
  bool secondaryRestriction = false;
  bool continuousCheck = true;

  void Awake() override;
  void TakeHub(const GameController& hub);
  void OnEnable() override;
  // Checks again now, when the component is enabled (bound to interface events).
  void StartCheck();
  void Check();

  // What a check's outcome does, for both restriction components: met, the object is shown by
  // `activateIfRequirements` (hidden without it) and, without `continuousCheck`, `self` is switched off;
  // not met, an object shown by requirements is hidden and any other left as it is.
  static void Apply(engine::Component& self, engine::GameObject* restricted, bool met, bool activateIfRequirements,
                    bool continuousCheck);

 private:
  engine::Routine CheckNextFrame();
  engine::Ref<GameRequirementController> requirements;
};
