/*
 * Holds an on/off state and carries each change to the group, the listeners and the bound calls.
 * Taps and both setters end in Set. `group` is the group asked for, while `joined` is the one
 * whose list holds this toggle; enabling, disabling and SetGroup keep the two in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

THORNVALE_COMPONENT(Toggle, isOn, interactable, group, onValueChangedCalls);

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  ToggleGroup* active = ActiveGroup();
  // A group that allows no switch-off keeps its last ticked toggle ticked.
  if (active && !value && !active->allowSwitchOff && !active->AnyOtherOn(*this)) return;
  // Stored before the others are switched off: where switch-off is not allowed, their own
  // Set(false) passes because AnyOtherOn already finds this toggle ticked.
  isOn = value;
  if (active && value) active->SwitchOthersOff(*this, notify);
  if (!notify) return;
  onValueChanged.Invoke(isOn);
  // A copy: a call may change the list.
  const std::vector<ComponentCall> bound = onValueChangedCalls;
  for (ComponentCall call : bound) {
    call.argument = isOn;
    CallbackGuard::RunDescribed([&] { return "Toggle.onValueChanged " + call.call; }, [&] { call.Invoke(); });
  }
}

void Toggle::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  SetIsOn(!isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  // Leaves through `joined`, since `group` is a public field and may have been changed since the
  // toggle joined.
  if (joined) joined->Leave(*this);
  joined.reset();
  group = newGroup;
  if (group && isActiveAndEnabled()) {
    joined = group;
    group->Join(*this);
  }
}

ToggleGroup* Toggle::ActiveGroup() const {
  ToggleGroup* g = joined.get();
  return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::OnEnable() {
  // Joining does not touch the ticks: a toggle that is already on when enabled switches nothing
  // else off.
  if (group) {
    joined = group;
    group->Join(*this);
  }
}

void Toggle::OnDisable() {
  if (joined) joined->Leave(*this);
  joined.reset();
}

void Toggle::DescribeState(std::string& line) const { line += isOn ? "toggle=on" : "toggle=off"; }

}  // namespace engine
