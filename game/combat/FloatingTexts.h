#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

// The texts that rise over units in a fight: damage numbers and the styled texts ("Miss", "Bonus",
// "Heal", "default"). Until the floating display is drawn the latest are kept, in order, for the game's
// checks: at least `Kept`, at most twice as many.
class FloatingTexts {
 public:
  struct Shown {
    std::string text;
    // "Damage" for a damage number, else the style.
    std::string style;
    engine::Vector3 position;
  };
  static constexpr std::size_t Kept = 256;
  void DamageNumbers(const std::string& text, const engine::Vector3& position);
  void Show(const std::string& text, const std::string& style, const engine::Vector3& position);
  // The texts of a style, in order.
  std::vector<std::string> Of(const std::string& style) const;
  std::vector<Shown> shown;
};
