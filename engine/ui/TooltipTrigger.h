#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TooltipParameter.h"
#include "engine/ui/Widget.h"

namespace engine {

class Tooltip;

// Sits on the UI object the player points at or holds, and shows its tooltip with its own text
// parameters. Switching the trigger off hides the tooltip it shows.
class TooltipTrigger : public Widget {
 public:
  Ref<Tooltip> tooltip;
  std::vector<TooltipParameter> parameters;

  void AddParameter(std::string placeholder, std::string value);
  // `text` with every placeholder replaced by its value, parameters in order.
  std::string Fill(std::string_view text) const;

  void Show();
  void Hide();

  void OnDisable() override;
  void DescribeState(std::string& line) const override;
};

}  // namespace engine
