#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WaitForSeconds.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

// The HUD's battery: a sprite for the state and the level as a percentage, looked at when it starts and
// then every minute. Without a battery (or with its state unknown) the widget's parts are hidden; with
// the level unknown, its text.
class BatteryController : public engine::Component {
 public:
  std::string Bat_Charging, Bat_Full, Bat_Good, Bat_Normal, Bat_Low, Bat_NearlyEmpty, Bat_Empty;
  // The first child's image and the first text among the children, found at start.
  engine::Ref<engine::Image> BatteryIndicator;
  engine::Ref<engine::TextGraphic> BatteryAmount;
  engine::WaitForSeconds Wait1Minute{60.0};

  void Start() override;
  // Shows the battery as it is now.
  void Refresh();

 private:
  engine::Routine CheckBattery();
};
