/*
 * Shows one panel for one trigger at a time and keeps the filled texts apart from the labels.
 * `shownBy` alone decides whether the panel counts as shown.
 */
#include "engine/ui/Tooltip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TooltipTrigger.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(Tooltip, textFields);

TextGraphic* Tooltip::FirstTextField() const {
  return textFields.empty() ? nullptr : textFields.front().get();
}

void Tooltip::ShowFor(TooltipTrigger& trigger) {
  texts.clear();
  // A missing field still adds an empty text, so texts[i] belongs to textFields[i].
  for (const auto& field : textFields) texts.push_back(field ? trigger.Fill(field->text) : std::string());
  shownBy = &trigger;
  gameObject()->SetActive(true);
}

void Tooltip::Hide() {
  // Cleared before the panel is switched off, so code run by the deactivation already finds it not
  // shown.
  shownBy.reset();
  texts.clear();
  gameObject()->SetActive(false);
}

void Tooltip::DescribeState(std::string& line) const {
  line += "tooltip";
  if (!shown()) return;
  line += " shown=[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) line += ", ";
    line += UiDump::Quote(texts[i]);
  }
  line += "]";
}

}  // namespace engine
