#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

// The one door of every text that rises over a unit in a fight: damage numbers (style "default") and
// the styled texts ("Miss", "Bonus", "Heal"). A text goes to the scene's floating-text display only
// while no menu is open and while the renderer of the unit's second child (its equipment) is seen on
// screen; otherwise it is dropped. The latest texts shown are kept, in order, for the game's checks:
// at least `Kept`, at most twice as many.
class FloatingTexts {
 public:
  struct Shown {
    std::string text;
    std::string style;
  };
  static constexpr std::size_t Kept = 256;
  void DamageNumbers(const std::string& text, const engine::Transform* position);
  void Show(const std::string& text, const std::string& style, const engine::Transform* position);
  // Whether a text over `position` would be shown now.
  static bool Gate(const engine::Transform* position);
  // The texts of a style shown, in order.
  std::vector<std::string> Of(const std::string& style) const;
  std::vector<Shown> shown;
  // Texts the gate let through and texts it dropped.
  std::size_t passed = 0, dropped = 0;
};
