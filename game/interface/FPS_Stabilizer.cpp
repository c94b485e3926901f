/*
 * A routine samples one frame's length each second and counts slow samples in a row; when the
 * count reaches the limit it lowers the graphics through the scene's options and counts again from
 * zero. The preference is read before the loop and again at each lowering, so switching it off
 * later stops the lowering while the sampling goes on.
 */
#include "game/interface/FPS_Stabilizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/kingdom/GameOptions.h"

THORNVALE_COMPONENT(FPS_Stabilizer, fpsDropMaxSeconds);

namespace {
bool AutoPerformance() { return engine::PlayerPrefs::GetString("AutoPerformance") == "active"; }
}  // namespace

void FPS_Stabilizer::Start() { StartCoroutine("CheckFrameRate", CheckFrameRate()); }

engine::Routine FPS_Stabilizer::CheckFrameRate() {
  if (!AutoPerformance()) co_return;
  while (true) {
    co_await wait1Second;
    // The clock is read in single precision: a frame of exactly 1/14 s must not read as 13.99999 fps.
    const double last = engine::Time::unscaledDeltaTime();
    // A zero length reads as 1000 fps, a good sample, instead of dividing by zero.
    const double fps = last > 0.0 ? 1.0 / last : 1000.0;
    const GameController* hub = GameController::OfScene();
    const bool menuOpen = hub && hub->inputControl && hub->inputControl->menusActive;
    if (fps < 14.0 - 1e-4 && !menuOpen) {
      if (++currentFPS_Drop_Duration >= fpsDropMaxSeconds) {
        StabilizeFPS();
        currentFPS_Drop_Duration = 0;
      }
    } else {
      // One good sample or an open menu clears the count, so only unbroken runs lead to a
      // lowering.
      currentFPS_Drop_Duration = 0;
    }
  }
}

void FPS_Stabilizer::StabilizeFPS() {
  const GameController* hub = GameController::OfScene();
  GameOptions* options = hub ? hub->gameOptions.get() : nullptr;
  if (!AutoPerformance() || !options) return;
  // The options are non-null only when the hub is, so the hub needs no check of its own here.
  const engine::Light* sun = hub->SunLight.get();
  const bool shadowsOn = sun && sun->shadows != engine::LightShadows::None;
  // With shadows, day cycle and advanced water all off the call ends before anything is saved.
  if (!shadowsOn && !options->DayNight && !options->activeAdvancedWater) return;
  // The options menu's four toggles come with the menus; the calls leave those options off either way.
  options->SetDayNightToState(false);
  options->SetGraphicsState(false);
  options->DisableAdvancedWeather();
  options->SavePlayerOptions();
  switch (engine::PlayerPrefs::GetInt("ShadowsResolution")) {
    case 2048:
      options->SetShadowsQuality(1024);
      break;
    case 1024:
      options->SetShadowsQuality(512);
      break;
    case 512:
      options->SetShadowsQuality(256);
      break;
    case 256:
      options->DisableShadows();
      break;
    default:
      break;
  }
}
