// The day and night cycle on the first map's shipped sun: switched on through the options, it sets at
// dusk, rises at dawn and sets again a day later, drawing one weather a dusk; off or paused it holds the
// light at 0.6 with a white ambient whatever its angle, and the frame carries the sky and the ambient.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/combat/EnemyController.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/InputController.h"
#include "game/interface/SunMoon.h"
#include "game/interface/TavernLights.h"
#include "game/kingdom/GameOptions.h"
#include "game/kingdom/InGameEventManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Color;
using engine::Vector3;

class DayNightTest : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return "UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1;";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    // Nothing but the clock: no waves, no kingdom events opening their panels.
    if (hub->enemyControl) hub->enemyControl->StopAllCoroutines();
    if (hub->InGameEventManager) hub->InGameEventManager->StopAllCoroutines();
    day = hub->Day.get();
    sun = hub->SunLight.get();
    options = hub->gameOptions.get();
    ASSERT_TRUE(day && sun && options);
    ASSERT_EQ(day->gameObject(), sun->gameObject()) << "the cycle is on the sun";
    ASSERT_FALSE(day->DayNightOn) << "off after the load";
  }
  // The cycle switched on from the sun's shipped angle, as the player does it (the toggle reads on: off
  // and on again).
  void SwitchOn() {
    sun->transform()->SetRotation(engine::Quaternion::Euler({50.0f, -30.0f, 0.0f}));
    day->direction = 1;
    options->UpdateDayNight(false);
    options->UpdateDayNight(true);
  }
  engine::RecordingRenderer recording;
  SunMoon* day = nullptr;
  engine::Light* sun = nullptr;
  GameOptions* options = nullptr;
};

TEST_F(DayNightTest, DuskDawnAndDuskAgainOneWeatherEachDusk) {
  engine->SetFrameStep(0.1);
  SwitchOn();
  options->UpdateEnviromentweather(true);
  // The tavern's checks from the cycle's start, every 30 s.
  auto* tavern = engine::FindObjectOfType<TavernLights>();
  ASSERT_TRUE(tavern);
  tavern->StopCoroutine("CheckToLightItUp");
  tavern->StartCoroutine("CheckToLightItUp", tavern->CheckToLightItUp());
  engine::LogCapture log;
  const float start = engine::Time::time();
  std::vector<float> changes;
  std::vector<std::pair<int, bool>> checks;
  int was = day->direction;
  int nextCheck = 180;
  while (changes.size() < 3 && engine::Time::time() - start < 1800.0f) {
    engine->Tick();
    if (day->direction != was) {
      was = day->direction;
      changes.push_back(engine::Time::time() - start);
    }
    if (nextCheck <= 390 && engine::Time::time() - start >= static_cast<float>(nextCheck) + 0.5f) {
      checks.push_back({nextCheck, tavern->Lamps->activeSelf()});
      nextCheck += 30;
    }
  }
  for (const auto& [at, lit] : checks)
    if (at != 360) EXPECT_EQ(lit, at >= 210 && at <= 330) << "the tavern's check at " << at << " s";
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[0], 264.4f, 1.0f) << "dusk";
  EXPECT_NEAR(changes[1], 1022.9f, 1.0f) << "dawn";
  EXPECT_NEAR(changes[2], 1728.2f, 1.0f) << "dusk again";
  int draws = 0;
  for (const auto& line : log.lines()) draws += line.text.starts_with("weather of the day") ? 1 : 0;
  EXPECT_EQ(draws, 2) << log.Text();
}

TEST_F(DayNightTest, OffOrPausedHoldsTheLightAtItsAngle) {
  // Drawn into a recording instead of nowhere.
  canvases.reset();
  frames.reset();
  frames = std::make_unique<engine::FrameRenderer>(*engine, recording);
  canvases = std::make_unique<engine::CanvasRenderer>(*frames);
  for (const Vector3& angle : {Vector3{50, -30, 0}, Vector3{-20, 40, 0}, Vector3{170, 0, 10}}) {
    const engine::Quaternion turned = engine::Quaternion::Euler(angle);
    sun->transform()->SetRotation(turned);
    engine->RunSeconds(2.0);
    EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), Color::white());
    EXPECT_EQ(sun->transform()->rotation(), turned) << "off: the angle kept";
  }

  // On, then a menu pauses it: held as off, and the angle kept until it closes.
  SwitchOn();
  engine->RunSeconds(20.0);
  EXPECT_LT(sun->intensity, 0.6f);
  EXPECT_NE(engine::RenderSettings::ambientLight(), Color::white());
  recording.Clear();
  engine->Tick();
  const std::vector<std::string> lit = recording.LinesStartingWith("light");
  ASSERT_FALSE(lit.empty());
  const Color ambient = engine::RenderSettings::ambientLight();
  const Color sky = Color{0.53f, 0.68f, 0.82f, 1.0f} * ambient;
  EXPECT_NE(lit.back().find("sky=" + sky.ToHex() + " ambient=" + ambient.ToHex()), std::string::npos)
      << lit.back();

  hub->inputControl->ActivateMenu(true);
  EXPECT_TRUE(day->pausedCicle);
  const engine::Quaternion held = sun->transform()->rotation();
  engine->RunSeconds(10.0);
  EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
  EXPECT_EQ(engine::RenderSettings::ambientLight(), Color::white());
  EXPECT_LT(engine::Quaternion::Angle(sun->transform()->rotation(), held), 1e-3f);
  hub->inputControl->ActivateMenu(false);
  EXPECT_FALSE(day->pausedCicle);
  engine->RunSeconds(10.0);
  EXPECT_GT(engine::Quaternion::Angle(sun->transform()->rotation(), held), 1.0f) << "turning again";
  EXPECT_LT(sun->intensity, 0.6f);
}

}  // namespace
