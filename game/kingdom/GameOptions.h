#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class AudioSource;
class Image;
class Light;
class Toggle;
}  // namespace engine

class DataManager;
class DifficultyController;
class GameController;

// The player's options of the open save slot (its PlayerOptions row) and the device's graphics switches
// (preferences), applied when the game scene has loaded, and changed, applied and saved one at a time
// from the options menu.
//
// The options row is one object shared with the data manager and the text manager: a change of language
// and a change of options write the same row, so neither reverts the other. The menu's switches set the
// state they are given: a switch set to the stored value changes nothing.
class GameOptions : public engine::Component {
 public:
  std::shared_ptr<SQL::Tablas::PlayerOptions> options;
  bool DayNight = false;
  bool activeAdvancedWater = false;
  bool enviromentWeather = false;
  bool MuteSound = false;
  bool shadows = false;
  int CamRotInversion = 1;
  float CamRotSpeed = 1.0f;
  float CameraSpeed = 1.0f;
  float CameraZoom = 30.0f;
  std::string Difficulty_;
  engine::Ref<engine::GameObject> plainWater;
  engine::Ref<engine::GameObject> advancedWater;
  engine::Ref<engine::GameObject> Pospo;
  // The sound button's icon and its two sprites.
  engine::Ref<engine::Image> AudioImage;
  std::string AudioOn;
  std::string AudioOff;
  // The options menu's four shadow-quality buttons (256 to 2048), their group and the weather toggle.
  engine::Ref<engine::Image> ShadowQuality1, ShadowQuality2, ShadowQuality3, ShadowQuality4;
  engine::Ref<engine::GameObject> ShadowQualityButtons;
  engine::Ref<engine::Toggle> WeatherToggle;

  GameOptions();
  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  SQL::Tablas::PlayerOptions& Options() { return *options; }

  // Reads the row and the preferences (writing the defaults of a first start), raises
  // "FinishedLoadingPlayerOptions" and applies everything half a second later.
  void LoadPlayerOptions();
  engine::Routine OptionsLoadAndApply(std::shared_ptr<SQL::Tablas::PlayerOptions> options);
  void ApplyPlayerOptionsMenu();
  // Writes the mirrors into the row and the row to the slot, and saves the preferences.
  void SavePlayerOptions();

  // The options menu.
  void UpdateDayNight(bool on);
  void UpdateMuteSound(bool muted);
  void UpdateCamRotInverted();
  void UpdateCamRotSpeed(float value);
  void UpdateCamSpeed(float value);
  void UpdateCamZoom(float value);
  // `difficulty` is a Difficulty value (0 PACIFIC, 1 NORMAL, 2 HARD, 3 EASY), never a selector index.
  void UpdateDifficulty(int difficulty);
  void UpdateShadowState(bool active);
  void SetShadowsQuality(int quality);
  void UpdateGraphicsState(bool active);
  void UpdateEnviromentweather(bool active);
  void ApplyAutoPerformanceOptimization(bool active);

  // The frame-rate guard's operations ("DisableShadows" is also startable by name).
  void SetDayNightToState(bool state);
  void SetGraphicsState(bool state);
  void DisableAdvancedWeather();
  void DisableShadows();

  void SetEnviromentweather(bool state);
  void ActivateWaterState();
  // Finds the sun whose shadow map the options set.
  void InitializeShadowMapFieldInfo();
  int MainLightShadowResolution() const;
  void SetMainLightShadowResolution(int resolution);

 private:
  engine::Light* Sun();
  // Marks the quality button of a resolution (256 to 2048) selected; other values mark none.
  void MarkShadowQuality(int resolution);
  void ShowSoundIcon();
  void SavePreferences();

  engine::Ref<DataManager> dM;
  engine::Ref<DifficultyController> DifController;
  ScreensRef uIC;
  // The sky, the camera, the music and the weather, reached through their doors.
  ScreensRef Day;
  engine::Ref<engine::AudioSource> audio1;
  ScreensRef camControl;
  ScreensRef DJ;
  ScreensRef inputControl;
  ScreensRef enviromentController;
  engine::Ref<engine::Light> SunLight;
  engine::Ref<engine::Light> sun;
};
