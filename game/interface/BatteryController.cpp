/*
 * Keeps a battery widget current by polling. Start fills in the parts that were not assigned, then
 * runs a coroutine that calls Refresh and sleeps, over and over. Refresh takes one reading and
 * derives visibility, sprite and text from it, so the three agree.
 */
#include "game/interface/BatteryController.h"

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Battery.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

THORNVALE_COMPONENT(BatteryController, Bat_Charging, Bat_Full, Bat_Good, Bat_Normal, Bat_Low, Bat_NearlyEmpty,
                    Bat_Empty, BatteryIndicator, BatteryAmount);

void BatteryController::Start() {
  if (!BatteryIndicator && transform()->childCount() > 0)
    BatteryIndicator = transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  if (!BatteryAmount) BatteryAmount = GetComponentInChildren<engine::TextGraphic>(true);
  StartCoroutine("CheckBattery", CheckBattery());
}

engine::Routine BatteryController::CheckBattery() {
  while (true) {
    Refresh();
    co_await Wait1Minute;
  }
}

void BatteryController::Refresh() {
  const engine::Battery::State battery = engine::Battery::Current();
  const auto show = [](auto* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
  };
  engine::Image* image = BatteryIndicator.get();
  engine::TextGraphic* text = BatteryAmount.get();
  show(image, battery.present);
  // A negative level means unknown; the text is then hidden, though the image may still show.
  const bool levelKnown = battery.present && battery.level >= 0.0f;
  show(text, levelKnown);
  if (!battery.present) return;
  const float level = battery.level;
  if (image) {
    // Charging wins over the level, even an unknown one. Otherwise the bounds are strict: 0.5
    // gives Bat_Normal and the text "50%", while exactly 0.2 falls to Bat_NearlyEmpty. Not
    // charging with an unknown level keeps the previous sprite.
    if (battery.charging)
      image->sprite = Bat_Charging;
    else if (levelKnown)
      image->sprite = level > 0.8f   ? Bat_Full
                      : level > 0.6f ? Bat_Good
                      : level > 0.4f ? Bat_Normal
                      : level > 0.2f ? Bat_Low
                      : level > 0.1f ? Bat_NearlyEmpty
                                     : Bat_Empty;
  }
  if (text && levelKnown) text->SetText(fmt::format("{:.7g}%", level * 100.0f));
}
