#pragma once

#include "engine/core/ColorGradient.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/foundation/Screens.h"

// The day and night cycle, on the sun's light: every physics step the light turns a little about its own
// axes and its level (how straight down it shines) sets its intensity, its colour and the ambient light.
// At dusk the light's back takes over as the moon and the next day's weather is drawn; the front takes
// over again at dawn. Off, or paused by an open menu, the light holds at 0.6 and the ambient is white.
class SunMoon : public engine::Component, public Screens {
 public:
  // Whether the cycle runs (the options switch it).
  bool DayNightOn = true;
  // Paused by an open menu.
  bool pausedCicle = false;
  // The light's colour by its level, 0 (night) to 1 (full day).
  engine::ColorGradient nightdayColor;
  engine::Ref<engine::Light> light;
  float maxIntensity = 0.6f;
  float minIntensity = 0.0f;
  // 1 while the light's front is the sun, -1 while its back is the moon.
  int direction = 1;
  float skySpeed = 0.25f;

  void Start() override;
  void FixedUpdate() override;
  // The door's call: the options switch the cycle.
  void SetDayNightOn(bool on) override { DayNightOn = on; }

  // The light's level: how straight down its signed direction shines, 0 to 1.
  float LightLevel() const;
};
