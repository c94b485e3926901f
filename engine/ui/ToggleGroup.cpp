/*
 * Keeps the list of joined toggles and does the group's part of Toggle::Set: it tells whether
 * another member is ticked, and unticks the rest. Members are changed through their own setters,
 * so their checks and listeners run as for any other change.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

THORNVALE_COMPONENT(ToggleGroup, allowSwitchOff);

void ToggleGroup::Join(Toggle& toggle) {
  // A toggle can arrive from both SetGroup and OnEnable; it is listed once.
  for (const auto& member : members)
    if (member.get() == &toggle) return;
  members.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
  // References that have become empty are dropped in the same pass.
  std::erase_if(members, [&toggle](const Ref<Toggle>& member) { return !member || member.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(members.begin(), members.end(), [](const Ref<Toggle>& m) { return m && m->isOn; });
}

// Asked while `toggle` is itself still ticked, so it must be left out or the last tick could be
// removed.
bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  return std::any_of(members.begin(), members.end(),
                     [&toggle](const Ref<Toggle>& m) { return m && m.get() != &toggle && m->isOn; });
}

void ToggleGroup::SwitchOthersOff(const Toggle& ticked, bool notify) {
  // A copy: a listener may move toggles in or out of the group while it is told.
  const std::vector<Ref<Toggle>> snapshot = members;
  for (const auto& member : snapshot) {
    // Tested at each turn, as a listener told earlier in the loop may have unticked or destroyed
    // this member.
    if (!member || member.get() == &ticked || !member->isOn) continue;
    if (notify)
      member->SetIsOn(false);
    else
      member->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::DescribeState(std::string& line) const {
  line += allowSwitchOff ? "toggle-group switch-off" : "toggle-group";
}

}  // namespace engine
