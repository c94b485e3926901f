/*
 * Checks the player's options from loading to saving, with the settings split between two stores:
 * shadows, advanced graphics, weather and auto performance in PlayerPrefs, and sound, camera, day
 * and night and language in the slot's PlayerOptions row. Loading has two steps: the call itself
 * fills the preferences and sets the sun, and a delayed step passes the row on to the menu, the
 * difficulty and the camera. Tests that need the second step must therefore let game time run
 * first. Later changes are checked both on the live component and in the store. To show that a
 * call saved nothing, a test edits the row through SQL and looks whether the edit survives.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/kingdom/OverTimeScene.h"

namespace {

using engine::PlayerPrefs;
using kingdomtest::OverTimeScene;

class OptionsTest : public OverTimeScene {
 protected:
  // The options as the scene's loading step takes them, and the application half a second later.
  void LoadAndApply() {
    options->LoadPlayerOptions();
    // The 0.6 seconds must stay above the half-second delay, or the row would not yet be applied
    // when a test begins its changes.
    engine.RunSeconds(0.6);
  }
};

TEST_F(OptionsTest, AFirstStartWritesThePreferenceDefaultsAndAppliesTheRowHalfASecondLater) {
  int raised = 0;
  const auto listener = EventManager::MakeListener([&raised] { ++raised; });
  EventManager::StartListening("FinishedLoadingPlayerOptions", listener);
  // Starting from None makes the Hard expected below a result of the load and not the light's
  // initial state.
  sun->shadows = engine::LightShadows::None;
  options->LoadPlayerOptions();
  // The listener is removed before any time runs, so the count of 1 covers the load call alone:
  // the event is raised inside it, not by the delayed step.
  EventManager::StopListening("FinishedLoadingPlayerOptions", listener);

  EXPECT_EQ(PlayerPrefs::GetString("Shadows"), "active");
  EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), 2048);
  EXPECT_EQ(PlayerPrefs::GetString("AdvancedGraphics"), "active");
  EXPECT_EQ(PlayerPrefs::GetString("AutoPerformance"), "active");
  EXPECT_EQ(PlayerPrefs::GetString("EnviromentWeather"), "disabled");
  EXPECT_EQ(sun->shadows, engine::LightShadows::Hard);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Calls("LoadPlayerOptionsMenu").empty()) << "the menu is filled half a second later";
  // The options row is the data manager's own object, not a copy.
  EXPECT_EQ(options->options.get(), data->playerOptions.get());

  engine.RunSeconds(0.6);
  EXPECT_EQ(Calls("LoadPlayerOptionsMenu"), std::vector<std::string>{"LoadPlayerOptionsMenu(NORMAL)"});
  EXPECT_EQ(Calls("ChangeDifficulty"), std::vector<std::string>{"ChangeDifficulty(NORMAL)"});
  EXPECT_FALSE(weather->enabled()) << "the weather is off by default";
  EXPECT_FALSE(day->DayNightOn);
  EXPECT_EQ(camera->touchZoomMin, 30.0f);
}

TEST_F(OptionsTest, StoredGraphicsSwitchesAreAppliedAndUnlistedResolutionsChangeNothing) {
  struct Case {
    const char* shadows;
    int resolution;
    engine::LightShadows mode;
    int applied;
  };
  // The light is reset to 1024 before each load, so 1024 in the last column means it was left
  // alone. A stored 512 reaches it; 300 does not, though shadows are on; 256 does not either,
  // because shadows are disabled.
  const Case cases[] = {
      {"active", 512, engine::LightShadows::Hard, 512},
      {"active", 300, engine::LightShadows::Hard, 1024},  // kept, but no resolution of its own
      {"disabled", 256, engine::LightShadows::None, 1024},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString("Shadows", c.shadows);
    PlayerPrefs::SetInt("ShadowsResolution", c.resolution);
    PlayerPrefs::SetString("AdvancedGraphics", "disabled");
    PlayerPrefs::SetString("EnviromentWeather", "active");
    sun->shadowResolution = 1024;
    options->LoadPlayerOptions();
    EXPECT_EQ(sun->shadows, c.mode) << c.shadows << " " << c.resolution;
    EXPECT_EQ(sun->shadowResolution, c.applied) << c.shadows << " " << c.resolution;
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowsResolution"), c.resolution);
    EXPECT_FALSE(options->activeAdvancedWater);
    EXPECT_TRUE(options->enviromentWeather);
  }
}

TEST_F(OptionsTest, TheSwitchesSetTheStateTheyAreGivenAndSaveOnlyAChange) {
  LoadAndApply();
  engine::GameObject* toggleObject = engine::GameObject::Create("WeatherToggle");
  options->WeatherToggle = toggleObject->AddComponent<engine::Toggle>();
  int toggleHeard = 0;
  options->WeatherToggle->onValueChanged.Subscribe([&toggleHeard](bool) { ++toggleHeard; });
  // Set without notifying, so the counter is still 0 when the switches run. Starting at true also
  // makes the later false a change that UpdateShadowState must have made.
  options->WeatherToggle->SetIsOnWithoutNotify(true);

  options->AudioImage = engine::GameObject::Create("SoundIcon")->AddComponent<engine::Image>();
  options->AudioOn = "Sprites/AudioOn";
  options->AudioOff = "Sprites/AudioOff";
  options->UpdateMuteSound(true);
  EXPECT_TRUE(SavedOptions().MuteSound);
  EXPECT_EQ(options->AudioImage->sprite, "Sprites/AudioOff");
  EXPECT_EQ(options->AudioImage->color, engine::Color(1.0f, 0.0f, 0.0f));
  EXPECT_FALSE(audio->enabled());
  EXPECT_FALSE(music->musicPlaying);
  // A toggle told the stored value (a notifying toggle set at load) changes and saves nothing.
  database->dbManagerUser->Execute("UPDATE PlayerOptions SET MuteSound = 0");
  // Memory still says muted while the table now says 0. Had this call saved, the row would read
  // true again.
  options->UpdateMuteSound(true);
  EXPECT_FALSE(SavedOptions().MuteSound);
  options->UpdateMuteSound(false);
  EXPECT_TRUE(music->musicPlaying);
  EXPECT_TRUE(audio->enabled());

  {
    engine::LogCapture log;
    // Counts the matching lines logged so far, so the total is cumulative: it must be 1 after the
    // first switch-on and still 1 after the repeated one, which shows that no second weather was
    // drawn.
    const auto draws = [&log] {
      return std::count_if(log.lines().begin(), log.lines().end(),
                           [](const engine::LogCapture::Line& line) { return line.text.starts_with("weather of the day"); });
    };
    options->UpdateEnviromentweather(true);
    EXPECT_EQ(PlayerPrefs::GetString("EnviromentWeather"), "active");
    EXPECT_TRUE(weather->enabled());
    EXPECT_EQ(draws(), 1);
    options->UpdateEnviromentweather(true);
    EXPECT_EQ(draws(), 1);
  }

  // Shadows off take the weather with them and hide its toggle, silently.
  options->UpdateShadowState(false);
  EXPECT_EQ(PlayerPrefs::GetString("Shadows"), "disabled");
  EXPECT_EQ(sun->shadows, engine::LightShadows::None);
  EXPECT_EQ(PlayerPrefs::GetString("EnviromentWeather"), "disabled");
  EXPECT_FALSE(weather->enabled());
  EXPECT_FALSE(toggleObject->activeSelf());
  EXPECT_FALSE(options->WeatherToggle->isOn);
  EXPECT_EQ(toggleHeard, 0);
  options->UpdateShadowState(true);
  EXPECT_EQ(sun->shadows, engine::LightShadows::Hard);
  EXPECT_TRUE(toggleObject->activeSelf());

  // Day and night is read back from the database row, while the two switches after it are read
  // back from PlayerPrefs.
  options->UpdateDayNight(false);
  EXPECT_FALSE(SavedOptions().DayNight);
  options->UpdateGraphicsState(false);
  EXPECT_EQ(PlayerPrefs::GetString("AdvancedGraphics"), "disabled");
  options->ApplyAutoPerformanceOptimization(false);
  EXPECT_EQ(PlayerPrefs::GetString("AutoPerformance"), "disabled");
}

TEST_F(OptionsTest, CameraSettingsChangeOnlyInAMenuAndOnlyWhenTheyDiffer) {
  LoadAndApply();
  options->UpdateCamZoom(12.0f);
  EXPECT_EQ(SavedOptions().CameraZoom, 30.0f) << "no menu is open";

  input->menusActive = true;
  // The 7 is a marker known only to the table. Passing the current zoom of 30 must leave it there,
  // since saving the row would put the speed held in memory over it.
  database->dbManagerUser->Execute("UPDATE PlayerOptions SET CameraSpeed = 7");
  options->UpdateCamZoom(30.0f);
  EXPECT_EQ(SavedOptions().CameraSpeed, 7.0f) << "the same zoom saves nothing";
  options->UpdateCamZoom(12.0f);
  EXPECT_EQ(SavedOptions().CameraZoom, 12.0f);
  EXPECT_EQ(camera->touchZoomMin, 12.0f);
  // Takes no value, unlike the zoom and speed setters: it flips the direction itself, and the
  // resulting -1 must reach both the row and the camera.
  options->UpdateCamRotInverted();
  EXPECT_EQ(SavedOptions().CameraRotationInversion, -1);
  EXPECT_EQ(camera->CameraRotationInverted, -1.0f);
  options->UpdateCamSpeed(2.5f);
  options->UpdateCamRotSpeed(0.5f);
  EXPECT_EQ(camera->moveSpeed, 2.5f);
  EXPECT_EQ(camera->turnSpeed, 0.5f);
}

TEST_F(OptionsTest, OneRowServesTheOptionsAndTheLanguageAndAnEmptyTableIsNoCrash) {
  LoadAndApply();
  // Without an open menu the zoom of 12 would be ignored, and the check after the language change
  // would have nothing to protect.
  input->menusActive = true;
  options->UpdateCamZoom(12.0f);
  // A language change writes the data manager's row: the zoom just chosen stays.
  texts->Spanish(true);
  EXPECT_EQ(SavedOptions().Language, "Spanish");
  EXPECT_EQ(SavedOptions().CameraZoom, 12.0f);
  // The same check the other way round: saving a camera speed must not bring the earlier language
  // back, which holds because both writers change one shared row object.
  options->UpdateCamSpeed(3.0f);
  EXPECT_EQ(SavedOptions().Language, "Spanish");

  // With the table emptied, the next change has no stored row to update. The speed of 4 must still
  // reach the options in memory, and the options and the data manager must still point to the same
  // object.
  database->dbManagerUser->Execute("DELETE FROM PlayerOptions");
  engine::LogCapture log;
  options->UpdateCamSpeed(4.0f);
  EXPECT_EQ(options->options.get(), data->playerOptions.get());
  EXPECT_EQ(options->CameraSpeed, 4.0f);
}

}  // namespace
