/*
 * Colours a build button's three price labels by comparing each price with the kingdom's stock.
 * Awake fetches the kingdom, Start reads the prices out of the label texts, and Check repaints at
 * the start and each time the component is enabled. The stock is not watched in between.
 */
#include "game/kingdom/BUildingResourceReqTextModifier.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/TextGraphic.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(BUildingResourceReqTextModifier, woodRequirement, stoneRequirement, ironRequirement,
                    woodAmountRequired, stoneAmountRequired, ironAmountRequired);

namespace {

void Colour(engine::TextGraphic* label, int required, int stock) {
  // A price of 0 leaves the label's colour as it is.
  if (!label || required <= 0) return;
  label->color = stock < required ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color::white();
}

int Parsed(const engine::Ref<engine::TextGraphic>& label) {
  return label ? BUildingResourceReqTextModifier::ParseAmount(label->text) : 0;
}

}  // namespace

void BUildingResourceReqTextModifier::TakeHub(const GameController& hub) { kingdomControl = hub.kingdomControl; }

void BUildingResourceReqTextModifier::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

int BUildingResourceReqTextModifier::ParseAmount(std::string_view text) {
  int value = 0;
  // The whole text must be a number that fits an int: "120" gives 120, but "1,200" stops at the
  // comma and gives 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void BUildingResourceReqTextModifier::Start() {
  woodAmountRequired = Parsed(woodRequirement);
  stoneAmountRequired = Parsed(stoneRequirement);
  ironAmountRequired = Parsed(ironRequirement);
  // OnEnable's check may have met prices still at 0, which are skipped, so the labels are checked
  // again here.
  Check();
}

void BUildingResourceReqTextModifier::OnEnable() { Check(); }

void BUildingResourceReqTextModifier::Check() {
  if (!kingdomControl) return;
  const KingdomLedger& stock = kingdomControl->ledger;
  Colour(woodRequirement.get(), woodAmountRequired, stock.wood);
  Colour(stoneRequirement.get(), stoneAmountRequired, stock.stone);
  Colour(ironRequirement.get(), ironAmountRequired, stock.iron);
}
