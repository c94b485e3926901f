#include "game/combat/FloatingTexts.h"

void FloatingTexts::DamageNumbers(const std::string& text, const engine::Vector3& position) {
  Show(text, "Damage", position);
}

void FloatingTexts::Show(const std::string& text, const std::string& style, const engine::Vector3& position) {
  // Only the latest are kept: a long game of waves would otherwise hold every text of every fight.
  if (shown.size() >= 2 * Kept) shown.erase(shown.begin(), shown.end() - Kept);
  shown.push_back({text, style, position});
}

std::vector<std::string> FloatingTexts::Of(const std::string& style) const {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    if (s.style == style) out.push_back(s.text);
  return out;
}
