#pragma once

#include <vector>

#include "engine/core/ComponentCall.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class ToggleGroup;

// A tick box. Setting it from code tells the listeners exactly as a tap does (SetIsOn), unless the
// caller asks for silence (SetIsOnWithoutNotify); a change told runs the listeners, then the operations
// bound in scene data with the new state as their argument
// ({"$ref": "GameController", "component": "GameOptions", "call": "UpdateDayNight"}). In a group, ticking one switches the group's other
// ticked toggles off first, each telling its own listeners, and only then tells its own.
class Toggle : public Widget {
 public:
  bool isOn = false;
  // A tap does nothing while this is false; code may still set the toggle.
  bool interactable = true;
  // The group it belongs to while it is active and enabled.
  Ref<ToggleGroup> group;
  std::vector<ComponentCall> onValueChangedCalls;

  // (new state)
  Event<bool> onValueChanged{"Toggle.onValueChanged"};

  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // The player's tap: flips the toggle (a group that allows no switch-off keeps its last tick).
  void Click();
  // Moves the toggle to another group (or none).
  void SetGroup(ToggleGroup* newGroup);

  void OnEnable() override;
  void OnDisable() override;
  void DescribeState(std::string& line) const override;

 private:
  void Set(bool value, bool notify);
  // The group, when it and this toggle are both in play.
  ToggleGroup* ActiveGroup() const;

  Ref<ToggleGroup> joined;
};

}  // namespace engine
