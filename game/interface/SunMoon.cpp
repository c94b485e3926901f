/*
 * Works out how far down the light shines and turns that level into the light's intensity and
 * colour and the ambient colour. FixedUpdate measures and applies the level first, then decides
 * whether the front or the back of the light leads, and turns the light last. The sign in
 * direction links these steps, since LightLevel measures whichever side it names.
 */
#include "game/interface/SunMoon.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "game/foundation/GameController.h"
#include "game/interface/EnviromentController.h"

THORNVALE_COMPONENT(SunMoon, DayNightOn, pausedCicle, nightdayColor, maxIntensity, minIntensity, direction,
                    skySpeed);

namespace {
// At or below this level the light counts as set.
constexpr float duskLevel = 0.05f;
}  // namespace

void SunMoon::Start() { light = gameObject()->GetComponent<engine::Light>(); }

// The dot product is the sine of the angle below the horizon: 30 degrees down gives 0.5, and with
// the default limits an intensity of 0.3. A side above the horizon would give a negative value, so
// the clamp makes it 0.
float SunMoon::LightLevel() const {
  const engine::Vector3 f = transform()->forward() * static_cast<float>(direction);
  return std::clamp(engine::Vector3::Dot(f, engine::Vector3::down()), 0.0f, 1.0f);
}

void SunMoon::FixedUpdate() {
  engine::Light* sun = light.get();
  // The light's colour, turn and direction stay as they were, so the cycle resumes from the same
  // point.
  if (!DayNightOn || pausedCicle) {
    if (sun) sun->intensity = 0.6f;
    engine::RenderSettings::SetAmbientLight(engine::Color::white());
    return;
  }
  const float t = LightLevel();
  const float intensity = t * (maxIntensity - minIntensity);
  const engine::Color colour = nightdayColor.Evaluate(t);
  if (sun) {
    sun->intensity = intensity;
    sun->color = colour;
  }
  engine::RenderSettings::SetAmbientLight(colour);

  if (direction == 1 && t <= duskLevel) {
    // Dusk: the back becomes the moon, and the next day's weather comes, once.
    direction = -1;
    if (engine::PlayerPrefs::GetString("EnviromentWeather") == "active") {
      const GameController* hub = GameController::OfScene();
      if (EnviromentController* weather = hub ? hub->enviromentController.get() : nullptr)
        weather->NewDayWeather(EnviromentController::WeatherCondition::Sunny);
    }
  } else if (direction == -1 &&
             engine::Vector3::Dot(transform()->forward(), engine::Vector3::down()) > duskLevel) {
    // Dawn: the front rises above the horizon again.
    direction = 1;
  } else if (t > duskLevel && intensity > 0.6f) {
    direction = 1;
  }

  transform()->Rotate(transform()->forward() * (engine::Time::fixedDeltaTime() * skySpeed));
}
