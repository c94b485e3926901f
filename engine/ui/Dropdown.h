#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

// A list of entries of which one is chosen. The entries are texts in display order.
class Dropdown : public Widget {
 public:
  std::vector<std::string> options;
  // The chosen entry's index (it may point past the entries while the list is being rebuilt).
  int value = 0;
  // Clicks step through the entries only while this is set.
  bool interactable = true;

  // (new index)
  Event<int> onValueChanged{"Dropdown.onValueChanged"};

  // No entries left. The choice is kept, so a list rebuilt in another language (cleared, then
  // given its entries again) still shows the entry that was chosen.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& entries);
  // Chooses an entry (clamped to the list) and tells the listeners when the choice changed.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // A click on the dropdown: the next entry, after the last the first (telling the listeners).
  void Click();
  // The chosen entry's text, or the empty text when there are no entries.
  std::string captionText() const;

  void DescribeState(std::string& line) const override;

 private:
  int Clamp(int index) const;
};

}  // namespace engine
