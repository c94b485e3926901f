/*
 * Filters the texts that rise over units: Show asks Gate, counts the text as passed or dropped,
 * and hands a passed one to the display and to the kept list.
 */
#include "game/combat/FloatingTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FloatingTextDisplay.h"
#include "game/foundation/GameController.h"
#include "game/foundation/Screens.h"

void FloatingTexts::DamageNumbers(const std::string& text, const engine::Transform* position) {
  Show(text, "default", position);
}

bool FloatingTexts::Gate(const engine::Transform* position) {
  const GameController* hub = GameController::OfScene();
  if (const Screens* input = hub ? hub->inputScreens().get() : nullptr; input && input->MenusActive()) return false;
  // The second child is index 1, so fewer than two children means there is no renderer to ask.
  if (!position || position->childCount() < 2) return false;
  const auto* renderer = position->GetChild(1)->gameObject()->GetComponent<engine::MeshRenderer>();
  return renderer && renderer->isVisible();
}

void FloatingTexts::Show(const std::string& text, const std::string& style, const engine::Transform* position) {
  if (!Gate(position)) {
    ++dropped;
    return;
  }
  ++passed;
  // With no display in the scene the text still counts as passed and is kept.
  if (engine::FloatingTextDisplay* display = engine::FloatingTextDisplay::Main())
    display->Show(text, position->position(), style);
  // Only the latest are kept: a long game of waves would otherwise hold every text of every fight.
  if (shown.size() >= 2 * Kept) shown.erase(shown.begin(), shown.end() - Kept);
  // At 512 entries the oldest 256 go and this one makes 257, so the costly front erase comes once
  // in 256 texts.
  shown.push_back({text, style});
}

std::vector<std::string> FloatingTexts::Of(const std::string& style) const {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    if (s.style == style) out.push_back(s.text);
  return out;
}
