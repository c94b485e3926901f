#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextGraphic;
class TooltipTrigger;

// The panel a tooltip trigger shows. Its text fields hold the texts to show, in which the trigger's
// placeholders are replaced by the trigger's values while it is shown; the fields themselves keep
// their texts, so one panel serves every trigger that points to it.
class Tooltip : public Widget {
 public:
  std::vector<Ref<TextGraphic>> textFields;

  // The label of the first text field, or nullptr when it has none.
  TextGraphic* FirstTextField() const;

  // Shows the panel with the trigger's values in place.
  void ShowFor(TooltipTrigger& trigger);
  void Hide();
  bool shown() const { return static_cast<bool>(shownBy); }
  // The trigger it is shown for, while it is shown.
  TooltipTrigger* shownFor() const { return shownBy.get(); }
  // The texts of the fields as shown (placeholders replaced), one per field.
  const std::vector<std::string>& shownTexts() const { return texts; }

  void DescribeState(std::string& line) const override;

 private:
  Ref<TooltipTrigger> shownBy;
  std::vector<std::string> texts;
};

}  // namespace engine
