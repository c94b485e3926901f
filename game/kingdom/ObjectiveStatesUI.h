#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SingleObjective;

// The markers on an objective's list entry: nothing while it is open, "reward available" while it is done
// and not claimed, "finished" once claimed.
class ObjectiveStatesUI : public engine::Component {
 public:
  engine::Ref<SingleObjective> s_o;
  engine::Ref<engine::GameObject> rewardavailable;
  engine::Ref<engine::GameObject> finishedObjective;

  void OnEnable() override { CheckObjective(); }
  void CheckObjective();
};
