#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles ticked. Toggles join it while they are active and enabled.
class ToggleGroup : public Widget {
 public:
  // Whether the ticked toggle may be switched off with nothing ticked in its place.
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  const std::vector<Ref<Toggle>>& toggles() const { return members; }
  void DescribeState(std::string& line) const override;

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  // Switches every other ticked member off (each tells its listeners when `notify`).
  void SwitchOthersOff(const Toggle& ticked, bool notify);
  bool AnyOtherOn(const Toggle& toggle) const;

  std::vector<Ref<Toggle>> members;
};

}  // namespace engine
