/*
 * Keeps a list of texts and the index of the chosen one, holding each newly set index within the
 * list and telling listeners only when it really changes.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(Dropdown, options, value, interactable);

void Dropdown::ClearOptions() { options.clear(); }

void Dropdown::AddOptions(const std::vector<std::string>& entries) {
  options.insert(options.end(), entries.begin(), entries.end());
}

int Dropdown::Clamp(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  const int clamped = Clamp(index);
  // The clamped index is compared: with three entries and 2 chosen, asking for 9 gives 2 and no
  // event.
  if (clamped == value) return;
  value = clamped;
  onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) { value = Clamp(index); }

void Dropdown::Click() {
  if (options.empty()) return;
  // Clamping first handles an index past the list: with three entries, 7 becomes 2, and the step
  // wraps to 0.
  SetValue((Clamp(value) + 1) % static_cast<int>(options.size()));
}

std::string Dropdown::captionText() const {
  return value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string();
}

void Dropdown::DescribeState(std::string& line) const {
  line += "dropdown=[";
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i) line += ", ";
    line += UiDump::Quote(options[i]);
  }
  line += "] value=" + std::to_string(value);
}

}  // namespace engine
