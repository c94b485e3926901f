#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Dropdown;
}

// On the citizen finder's criterion dropdown: half a second after the finder opens its grid is filled
// by the chosen criterion, and a new choice fills it again.
class InitialFillingCitizenLocation : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine FillSoon();
  void Fill(int criterion);

  engine::Ref<engine::Dropdown> dropdown;
  engine::EventToken changed = 0;
};
