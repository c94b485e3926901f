#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Tooltip;
class TooltipTrigger;

// The tooltip system's manager: one tooltip is shown at a time, and menus hide them all.
class TooltipManager : public Widget {
 public:
  // Hides whatever tooltip is shown, then shows the trigger's.
  void Show(TooltipTrigger& trigger);
  // Hides every tooltip of the loaded scenes.
  void HideAll();
  // The tooltip shown through the manager, while it is shown.
  Tooltip* current() const;

  void DescribeState(std::string& line) const override;

 private:
  Ref<Tooltip> shown;
};

}  // namespace engine
