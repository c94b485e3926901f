#pragma once

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/particles/ParticleSystem.h"
#include "game/foundation/Screens.h"

class PoolingSystem;

// The weather of the day: drawn at start, at each dusk and when the weather is switched on, it sets the
// clouds (its child "Clouds"), shows and plays the rain (its child "Rain", carried under the main camera)
// and, on a storm day, strikes lightning near the view. The settings a day names are set on the particle
// systems themselves; the others stay as the last day left them.
class EnviromentController : public engine::Component, public Screens {
 public:
  enum class WeatherCondition { Sunny, SemiCloudy, Cloudy, Rainy, Storm, Windy };
  BOOST_DESCRIBE_NESTED_ENUM(WeatherCondition, Sunny, SemiCloudy, Cloudy, Rainy, Storm, Windy)

  engine::Ref<engine::ParticleSystem> Clouds;
  engine::Ref<engine::ParticleSystem> Rain;
  // Set in the scene; no weather of the day uses it.
  engine::Ref<engine::ParticleSystem> Wind;
  // The pool on this object, holding the "Lightning" strike.
  engine::Ref<PoolingSystem> lightnings;
  WeatherCondition DayWeather = WeatherCondition::Sunny;
  engine::Vector3 CamPos;
  engine::Vector3 LightningPosition;
  engine::NavMeshHit hit;

  void Start() override;

  // Draws and applies a new weather of the day; the condition passed is not used (the day is drawn).
  void NewDayWeather(WeatherCondition NewCondition);
  // Pauses or resumes the clouds and the shown rain, while the weather option is on.
  void PauseEnviromentState(bool pause);
  // Clears and hides the clouds and the rain and ends the strikes (the weather switched off).
  void ClearWeather();
  // Shows and plays the clouds again (the weather switched on).
  void ShowClouds();
  // The door's calls of the options: on, the controller enabled, the clouds shown and a day drawn; off,
  // the weather cleared and the controller disabled, so its routines stop too.
  void StartWeather() override;
  void StopWeather() override;
  // The strikes of a storm day, one try each 8 to 30 s while the day is a storm.
  engine::Routine LightningStorm();
  // A strike at `point` when the walkable ground is within 0.2 of it; false (no strike) otherwise.
  bool StrikeAt(const engine::Vector3& point);

 private:
  void ApplyClouds();
};
