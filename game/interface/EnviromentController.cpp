/*
 * Draws a weather and applies it to the cloud and rain particles, with lightning on storm days.
 * Start finds the particle systems and the pool, then NewDayWeather draws the day, sets the
 * clouds, switches the rain and starts the strike coroutine when needed. DayWeather is the shared
 * state: the cloud settings are chosen by it and the strike loop runs while it says storm.
 * Switching the weather off stops the coroutines and hides both systems, and switching it on draws
 * afresh.
 */
#include "game/interface/EnviromentController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/assets/PoolingSystem.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"

THORNVALE_COMPONENT(EnviromentController, Wind);

namespace {

using engine::ParticleRange;
using engine::Vector3;

// Prefers the camera of the hub's controller and falls back to the engine's main camera; callers
// still check for null.
engine::Camera* MainCamera() {
  const GameController* hub = GameController::OfScene();
  if (hub && hub->camControl && hub->camControl->Cam()) return hub->camControl->Cam();
  return engine::Camera::main();
}

// A variant of a two-way row: 1 of a draw 0 or 1 gives the first.
bool VariantA() { return engine::Random::Range(0, 2) == 1; }

}  // namespace

void EnviromentController::Start() {
  if (engine::Transform* child = transform()->Find("Clouds"))
    Clouds = child->gameObject()->GetComponent<engine::ParticleSystem>();
  if (engine::Transform* child = transform()->Find("Rain"))
    Rain = child->gameObject()->GetComponent<engine::ParticleSystem>();
  lightnings = gameObject()->GetComponent<PoolingSystem>();
  const GameController* hub = GameController::OfScene();
  if (hub && hub->CameraContainer) CamPos = hub->CameraContainer->transform()->position();
  // Only logged: the later uses check each system for null, so the weather runs with whatever was
  // found.
  if (!Clouds || !Rain) engine::Log::Error("weather: the \"Clouds\" or \"Rain\" particles are missing");
  if (engine::ParticleSystem* rain = Rain.get())
    if (engine::Camera* camera = MainCamera()) rain->transform()->SetParent(camera->transform(), true);
  NewDayWeather(WeatherCondition::Sunny);
}

void EnviromentController::NewDayWeather(WeatherCondition) {
  // The upper bound is exclusive, so the draw is 0 to 4, Sunny to Storm, and Windy is never drawn.
  DayWeather = static_cast<WeatherCondition>(engine::Random::Range(0, 5));
  engine::ParticleSystem* rain = Rain.get();
  // A rainy day leaves rain that is already falling running, while a storm stops it here and
  // starts it again below.
  if (rain && DayWeather != WeatherCondition::Rainy) {
    rain->Stop();
    rain->gameObject()->SetActive(false);
  }
  ApplyClouds();
  if (rain && (DayWeather == WeatherCondition::Rainy || DayWeather == WeatherCondition::Storm)) {
    rain->gameObject()->SetActive(true);
    if (engine::Camera* camera = MainCamera()) {
      const Vector3 at = camera->transform()->position();
      // Being the camera's child, the rain travels with it between draws; each wet day puts it
      // back at height 0 below the camera.
      rain->transform()->SetPosition({at.x, 0.0f, at.z});
      // Upright whatever the camera's pitch: the streaks fall from the box above it.
      rain->transform()->SetRotation(engine::Quaternion::identity());
    }
    rain->Play();
  }
  if (DayWeather == WeatherCondition::Storm) {
    if (rain) {
      rain->maxParticles = 10000;
      rain->rateOverTime = {800.0f, 800.0f};
    }
    // A storm after a storm: the strikes go on at their one pace.
    StopCoroutine("LightningStorm");
    StartCoroutine("LightningStorm", LightningStorm());
  }
  engine::Log::Info("weather of the day: {} at {:.1f} s", boost::describe::enum_to_string(DayWeather, "?"),
                    engine::Time::time());
}

void EnviromentController::ApplyClouds() {
  engine::ParticleSystem* clouds = Clouds.get();
  if (!clouds) return;
  // Sets the sideways drift only; the vertical velocity keeps its value.
  auto velocity = [clouds](ParticleRange x, ParticleRange z) {
    clouds->velocityOverLifetime.min.x = x.min;
    clouds->velocityOverLifetime.max.x = x.max;
    clouds->velocityOverLifetime.min.z = z.min;
    clouds->velocityOverLifetime.max.z = z.max;
  };
  auto size = [clouds](ParticleRange x, ParticleRange y, ParticleRange z) {
    clouds->startSize.min = {x.min, y.min, z.min};
    clouds->startSize.max = {x.max, y.max, z.max};
  };
  switch (DayWeather) {
    case WeatherCondition::Sunny:
      clouds->maxParticles = 100;
      clouds->rateOverTime = {0.0f, 0.2f};
      break;
    case WeatherCondition::SemiCloudy:
    case WeatherCondition::Cloudy: {
      const bool semi = DayWeather == WeatherCondition::SemiCloudy;
      clouds->maxParticles = semi ? 500 : 100;
      clouds->rateOverTime = semi ? ParticleRange{0.2f, 1.0f} : ParticleRange{8.0f, 20.0f};
      const float base = semi ? 1.0f : 2.0f;
      // The longer side ranges from 1 to 1.7 on a semi-cloudy day and from 2 to 2.7 on a cloudy
      // one.
      const ParticleRange wide{base, base + 0.7f};
      // The drift and the longer side share an axis, z in the first variant and x in the second,
      // so clouds stretch along their way.
      if (VariantA()) {
        velocity({0.0f, 0.0f}, {0.2f, 0.6f});
        size({base, base}, {1.0f, 1.0f}, wide);
      } else {
        velocity({0.2f, 0.6f}, {0.0f, 0.0f});
        size(wide, {1.0f, 1.0f}, {base, base});
      }
      break;
    }
    case WeatherCondition::Rainy:
    case WeatherCondition::Storm:
      clouds->maxParticles = 40;
      clouds->rateOverTime = {10.0f, 10.0f};
      // Wet days cancel any drift left by an earlier day, so the large clouds stay in place.
      velocity({0.0f, 0.0f}, {0.0f, 0.0f});
      size({20.0f, 20.0f}, {1.0f, 1.5f}, {20.0f, 20.0f});
      break;
    case WeatherCondition::Windy:
      break;
  }
}

engine::Routine EnviromentController::LightningStorm() {
  co_await engine::NextFrame{};
  // Looked at only after each wait, so when the day changes the coroutine may sleep up to 30 s
  // more before it ends, without another strike.
  while (DayWeather == WeatherCondition::Storm) {
    if (engine::Camera* camera = MainCamera()) {
      const Vector3 p = camera->transform()->position();
      const Vector3 f = camera->transform()->forward();
      const float d = engine::Random::Range(1.0f, 40.0f);
      const float dx = engine::Random::Range(-30.0f, 30.0f);
      const float dz = engine::Random::Range(-50.0f, 50.0f);
      // The point lies up to 40 along the view, then is scattered on the world's axes. From a
      // camera at x 0, z 0 with a forward z of 0.7, a distance of 20 gives z 14; scatter of 10 and
      // -30 makes it x 10, z -16, behind the camera.
      LightningPosition = {p.x + f.x * d + dx, 0.1f, p.z + f.z * d + dz};
      CamPos = p;
      // The result is ignored: a point off the walkable ground means no strike until the next wait
      // is over.
      StrikeAt(LightningPosition);
    }
    co_await engine::WaitForSeconds{engine::Random::Range(8.0f, 30.0f)};
  }
}

bool EnviromentController::StrikeAt(const Vector3& point) {
  // The sample only tests the spot; the bolt is placed at the point itself, not at the hit. For a
  // storm's point at height 0.1, ground straight above or below it counts from -0.1 to 0.3.
  if (!engine::NavMesh::SamplePosition(point, hit, 0.2f, 1)) return false;
  if (!lightnings) {
    engine::Log::Error("weather: there is no pool to strike lightning from");
    return false;
  }
  // The bolt runs along its +z: turned -90 degrees about x it stands up.
  lightnings->InstantiateAPS("Lightning", point, engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}));
  return true;
}

void EnviromentController::PauseEnviromentState(bool pause) {
  if (engine::PlayerPrefs::GetString("EnviromentWeather") != "active") return;
  engine::ParticleSystem* rain = Rain.get();
  // Rain hidden on a dry day is left out, so resuming does not start it.
  const bool rainShown = rain && rain->gameObject()->activeSelf();
  if (pause) {
    if (Clouds) Clouds->Pause();
    if (rainShown) rain->Pause();
  } else {
    if (Clouds) Clouds->Play();
    if (rainShown) rain->Play();
  }
}

void EnviromentController::ClearWeather() {
  // Stopped first, so no strike follows once the sky is cleared.
  StopAllCoroutines();
  for (engine::ParticleSystem* system : {Clouds.get(), Rain.get()}) {
    if (!system) continue;
    system->Stop();
    system->Clear();
    // Hidden clouds come back through ShowClouds, and the rain only when a rainy or storm day is
    // drawn.
    system->gameObject()->SetActive(false);
  }
}

void EnviromentController::ShowClouds() {
  if (engine::ParticleSystem* clouds = Clouds.get()) {
    clouds->gameObject()->SetActive(true);
    clouds->Play();
  }
}

void EnviromentController::StartWeather() {
  SetEnabled(true);
  // Needed before the draw, which changes the clouds' settings but does not activate their object.
  ShowClouds();
  NewDayWeather(WeatherCondition::Sunny);
}

void EnviromentController::StopWeather() {
  // Its routines stop too: the storm's strikes end with the weather.
  ClearWeather();
  SetEnabled(false);
}
