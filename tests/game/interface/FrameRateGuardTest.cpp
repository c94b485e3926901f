// The frame-rate guard and the battery on the first map's HUD, on a stepped clock.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Battery.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/interface/BatteryController.h"
#include "game/interface/FPS_Stabilizer.h"
#include "game/interface/InputController.h"
#include "game/kingdom/GameOptions.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::PlayerPrefs;

// The scene loads with AutoPerformance "disabled", so the guard does nothing until a test calls
// Costly, which switches the option on and starts the guard afresh.
class FrameRateGuardTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so hub may still be
    // null here.
    if (HasFatalFailure()) return;
    guard = hub->GetComponent<FPS_Stabilizer>();
    options = hub->gameOptions.get();
    sun = hub->SunLight.get();
    ASSERT_TRUE(guard && options && sun);
    ASSERT_TRUE(guard->enabled()) << "switched on by the end of loading";
  }
  void TearDown() override {
    // The source is set by a static call and does not go with the engine, so it is emptied before
    // the next test.
    engine::Battery::SetSource({});
    FirstMapScene::TearDown();
  }
  // Every costly option on, the shadows at `resolution`, and the guard started anew with the option on.
  void Costly(int resolution) {
    // Written before Start, because a guard that starts with the option off stays off.
    PlayerPrefs::SetString("AutoPerformance", "active");
    options->DayNight = true;
    options->activeAdvancedWater = true;
    sun->shadows = engine::LightShadows::Hard;
    PlayerPrefs::SetInt("ShadowsResolution", resolution);
    // The earlier count is stopped and set to 0, or two counts would run side by side and the four
    // seconds would not begin here.
    guard->StopAllCoroutines();
    guard->currentFPS_Drop_Duration = 0;
    guard->Start();
  }
  bool Lowered() const { return !options->DayNight && !options->activeAdvancedWater; }

  FPS_Stabilizer* guard = nullptr;
  GameOptions* options = nullptr;
  engine::Light* sun = nullptr;
};

TEST_F(FrameRateGuardTest, FourBadSecondsOutsideMenusLowerTheGraphicsOnce) {
  struct Case {
    const char* what;
    double fps;
    bool menu;
    bool lowered;
  };
  // 13 and 14 fps stand on the two sides of the limit; the third case has the bad rate but a menu
  // over it.
  for (const Case& c : {Case{"13 fps", 13, false, true}, Case{"exactly 14 fps is not bad", 14, false, false},
                        Case{"13 fps behind a menu", 13, true, false}}) {
    SCOPED_TRACE(c.what);
    Costly(2048);
    hub->inputControl->menusActive = c.menu;
    engine->SetFrameStep(1.0 / c.fps);
    // 3.5 s holds three of the guard's one-second counts; the next second brings the fourth.
    engine->RunSeconds(3.5);
    EXPECT_FALSE(Lowered()) << "three seconds are not enough";
    engine->RunSeconds(1.0);
    EXPECT_EQ(Lowered(), c.lowered);
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), c.lowered ? 1024 : 2048);
    EXPECT_EQ(sun->shadows, engine::LightShadows::Hard);
    hub->inputControl->menusActive = false;
  }

  // Three bad seconds, then a menu: the count starts again.
  Costly(2048);
  engine->SetFrameStep(1.0 / 10);
  engine->RunSeconds(3.5);
  EXPECT_EQ(guard->currentFPS_Drop_Duration, 3);
  hub->inputControl->menusActive = true;
  engine->RunSeconds(1.0);
  EXPECT_EQ(guard->currentFPS_Drop_Duration, 0);
  hub->inputControl->menusActive = false;
  // Three old and three new bad seconds would make six; the guard stays quiet because the menu
  // took the count back to 0.
  engine->RunSeconds(3.0);
  EXPECT_FALSE(Lowered());
}

TEST_F(FrameRateGuardTest, EachLoweringTakesTheShadowsOneStepDownThenOffThenNothing) {
  Costly(2048);
  PlayerPrefs::SetString("AutoPerformance", "active");
  for (const int expected : {1024, 512, 256}) {
    // Called directly, with no time played, so the four-second count has no part in these steps.
    guard->StabilizeFPS();
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), expected);
    EXPECT_EQ(sun->shadows, engine::LightShadows::Hard);
    EXPECT_TRUE(Lowered());
  }
  // 256 is the lowest resolution stored, so the fourth call takes the shadows away and leaves the
  // number.
  guard->StabilizeFPS();
  EXPECT_EQ(sun->shadows, engine::LightShadows::None) << "below 256 the shadows go";
  EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), 256);

  // Everything already off: nothing changes, not even the resolution.
  PlayerPrefs::SetInt("ShadowsResolution", 1024);
  guard->StabilizeFPS();
  EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), 1024);

  // With the option off nothing happens, and a guard started with it off stays off.
  Costly(2048);
  PlayerPrefs::SetString("AutoPerformance", "disabled");
  guard->StabilizeFPS();
  EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), 2048);
  // Costly started the guard with the option on, so it is stopped and started again with it off
  // before the option comes back on.
  guard->StopAllCoroutines();
  guard->Start();
  PlayerPrefs::SetString("AutoPerformance", "active");
  engine->SetFrameStep(1.0 / 10);
  engine->RunSeconds(6.0);
  EXPECT_FALSE(Lowered());
}

TEST_F(FrameRateGuardTest, TheBatteryShowsItsStateAndLevelAndHidesWhatIsNotKnown) {
  engine::GameObject* widget = engine::GameObject::Find("Battery");
  ASSERT_TRUE(widget);
  auto* battery = widget->GetComponent<BatteryController>();
  ASSERT_TRUE(battery && battery->BatteryIndicator && battery->BatteryAmount);
  EXPECT_FALSE(battery->BatteryIndicator->gameObject()->activeSelf()) << "no battery in a test: hidden";

  struct Case {
    engine::Battery::State state;
    std::string sprite;  // empty: the image hidden
    std::string text;    // empty: the text hidden
  };
  // 81% is Bat_Full and 80% already Bat_Good. Charging wins over the level, 10% showing
  // Bat_Charging, and a level of -1 leaves the text hidden while the image stays.
  const Case cases[] = {
      {{true, false, 0.81f}, battery->Bat_Full, "81%"},
      {{true, false, 0.8f}, battery->Bat_Good, "80%"},
      {{true, false, 0.57f}, battery->Bat_Normal, "57%"},
      {{true, false, 0.3f}, battery->Bat_Low, "30%"},
      {{true, false, 0.15f}, battery->Bat_NearlyEmpty, "15%"},
      {{true, false, 0.1f}, battery->Bat_Empty, "10%"},
      {{true, true, 0.1f}, battery->Bat_Charging, "10%"},
      {{true, true, -1.0f}, battery->Bat_Charging, ""},
      {{false, false, -1.0f}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.level);
    // The state is copied into the source, which outlives this array: TearDown replaces it after
    // the test body has returned.
    engine::Battery::SetSource([s = c.state] { return s; });
    engine->RunSeconds(60.0);
    EXPECT_EQ(battery->BatteryIndicator->gameObject()->activeSelf(), !c.sprite.empty());
    if (!c.sprite.empty()) EXPECT_EQ(battery->BatteryIndicator->sprite, c.sprite);
    EXPECT_EQ(battery->BatteryAmount->gameObject()->activeSelf(), !c.text.empty());
    if (!c.text.empty()) EXPECT_EQ(battery->BatteryAmount->text, c.text);
  }
  // Were these two equal, the 81% and 80% rows could not tell the sprites apart.
  EXPECT_NE(battery->Bat_Full, battery->Bat_Good) << "seven sprites of their own";
}

}  // namespace
