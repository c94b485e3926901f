#include "game/combat/FloatingTexts.h"

void FloatingTexts::DamageNumbers(const std::string& text, const engine::Vector3& position) {
  shown.push_back({text, "Damage", position});
}

void FloatingTexts::Show(const std::string& text, const std::string& style, const engine::Vector3& position) {
  shown.push_back({text, style, position});
}

std::vector<std::string> FloatingTexts::Of(const std::string& style) const {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    if (s.style == style) out.push_back(s.text);
  return out;
}
