/*
 * Hands itself to its tooltip, which calls back Fill for its fields. Hide acts when the panel is
 * still shown for this trigger, so disabling one trigger leaves a panel that another has taken
 * over.
 */
#include "engine/ui/TooltipTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(TooltipTrigger, tooltip, parameters);

void TooltipTrigger::AddParameter(std::string placeholder, std::string value) {
  parameters.push_back({std::move(placeholder), std::move(value)});
}

std::string TooltipTrigger::Fill(std::string_view text) const {
  std::string filled(text);
  for (const auto& parameter : parameters) {
    // An empty placeholder is found at any position, so the loop below would never end.
    if (parameter.placeholder.empty()) continue;
    // The search goes on after the inserted value, so a value containing its own placeholder is
    // not replaced again. Later parameters do see it: with {a} = "{b}" and then {b} = "5", "{a}"
    // becomes "5".
    for (std::size_t at = filled.find(parameter.placeholder); at != std::string::npos;
         at = filled.find(parameter.placeholder, at + parameter.value.size())) {
      filled.replace(at, parameter.placeholder.size(), parameter.value);
    }
  }
  return filled;
}

void TooltipTrigger::Show() {
  if (tooltip && isActiveAndEnabled()) tooltip->ShowFor(*this);
}

void TooltipTrigger::Hide() {
  if (tooltip && tooltip->shownFor() == this) tooltip->Hide();
}

void TooltipTrigger::OnDisable() { Hide(); }

void TooltipTrigger::DescribeState(std::string& line) const {
  line += "tooltip-trigger{";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i) line += ", ";
    line += UiDump::Quote(parameters[i].placeholder) + "=" + UiDump::Quote(parameters[i].value);
  }
  line += "}";
}

}  // namespace engine
