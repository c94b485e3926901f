/*
 * Remembers the tooltip last shown through it, so that the next Show can hide it first. HideAll
 * searches the scenes instead, and so also reaches tooltips a trigger showed directly.
 */
#include "engine/ui/TooltipManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/TooltipTrigger.h"

namespace engine {

THORNVALE_COMPONENT(TooltipManager);

void TooltipManager::Show(TooltipTrigger& trigger) {
  if (shown && shown->shown()) shown->Hide();
  trigger.Show();
  // Recorded even if a disabled trigger showed nothing; current() checks shown() again for that
  // reason.
  shown = trigger.tooltip;
}

void TooltipManager::HideAll() {
  for (Tooltip* tooltip : FindObjectsOfType<Tooltip>(true))
    if (tooltip->shown()) tooltip->Hide();
  shown.reset();
}

Tooltip* TooltipManager::current() const { return shown && shown->shown() ? shown.get() : nullptr; }

void TooltipManager::DescribeState(std::string& line) const { line += "tooltip-manager"; }

}  // namespace engine
