/*
 * Writes a kingdom stock into a label as plain digits: Awake keeps the scene's kingdom and each
 * OnEnable reads the amount afresh, so a change while the label stays enabled shows only at the
 * next enable.
 */
#include "game/localisation/SetTextOnEnable.h"

#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(SetTextOnEnable, source);

namespace {

// Empty means the field has no stock to show, which differs from a stock of 0: OnEnable writes "0"
// for that one.
std::optional<int> Amount(const KingdomController& kingdom, KingdomField field) {
  switch (field) {
    case KingdomField::Food:
      return kingdom.Food();
    case KingdomField::Wood:
      return kingdom.Wood();
    case KingdomField::Stone:
      return kingdom.Stone();
    case KingdomField::Iron:
      return kingdom.Iron();
    case KingdomField::Gold:
      return kingdom.Gold();
    default:
      return std::nullopt;
  }
}

}  // namespace

void SetTextOnEnable::Awake() {
  // Only a game scene has a hub, and a kingdom.
  if (GameController* hub = GameController::OfScene()) kingdom = hub->kingdomControl;
}

void SetTextOnEnable::OnEnable() {
  if (!kingdom) return;
  const std::optional<int> amount = Amount(*kingdom, source);
  if (!amount) return;
  if (engine::RichText* label = GetComponent<engine::RichText>()) label->SetText(std::to_string(*amount));
}
