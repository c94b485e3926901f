/*
 * Loads, applies and saves the player's options, which live in two stores: the options row holds
 * day and night, sound, camera and difficulty, while PlayerPrefs holds shadows, graphics, weather
 * and automatic performance. TakeHub registers the loading steps; LoadPlayerOptions then fills the
 * fields and starts a routine that fills the menu and applies them half a second later. Afterwards
 * the menu's handlers change a field, save it and pass it to the system concerned. A save of the
 * row writes all its fields, so none may run before loading has filled them.
 */
#include "game/kingdom/GameOptions.h"

#include <array>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/DifficultyRules.h"

THORNVALE_COMPONENT(GameOptions, plainWater, advancedWater, Pospo, AudioImage, AudioOn, AudioOff,
                    ShadowQuality1, ShadowQuality2, ShadowQuality3, ShadowQuality4, ShadowQualityButtons,
                    WeatherToggle);
THORNVALE_CALLS(GameOptions, UpdateDayNight, UpdateMuteSound, UpdateCamRotInverted, UpdateCamRotSpeed,
                UpdateCamSpeed, UpdateCamZoom, UpdateShadowState, SetShadowsQuality, UpdateGraphicsState,
                UpdateEnviromentweather, ApplyAutoPerformanceOptimization);

namespace {

// These words are the stored form of the switches; any text other than "active" reads as off.
constexpr const char* active = "active";
constexpr const char* disabled = "disabled";
// In the order of the buttons ShadowQuality1 to ShadowQuality4; MarkShadowQuality pairs them by
// position.
constexpr std::array<int, 4> shadowResolutions = {256, 512, 1024, 2048};

const char* StateText(bool on) { return on ? active : disabled; }
bool IsActive(const char* key) { return engine::PlayerPrefs::GetString(key) == active; }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

GameOptions::GameOptions() {
  // The co_return makes the lambda a coroutine, which lets a plain method be started by name as a
  // routine.
  RegisterRoutine("DisableShadows", [this]() -> engine::Routine {
    DisableShadows();
    co_return;
  });
}

void GameOptions::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void GameOptions::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get()) {
    // This step fetches the row that the next one reads. LoadPlayerOptions also fetches it by
    // itself when the pointer is still empty.
    data->loading.Register("options' rows", this, [this, data] { options = data->playerOptions; });
    data->loading.Register("options", this, [this] { LoadPlayerOptions(); });
  }
  dM = hub.dM;
  DifController = hub.DifController;
  uIC = hub.hudScreens();
  Day = hub.skyScreens();
  audio1 = hub.audio1;
  camControl = hub.cameraScreens();
  DJ = hub.musicScreens();
  inputControl = hub.inputScreens();
  enviromentController = hub.weatherScreens();
  SunLight = hub.SunLight;
}

void GameOptions::InitializeShadowMapFieldInfo() {
  sun = SunLight.get();
  // The hub's light comes first; the search takes whatever light the scene offers.
  if (!sun) sun = engine::FindObjectOfType<engine::Light>();
  if (!sun) engine::Log::Warning("options: there is no sun light for the shadows");
}

engine::Light* GameOptions::Sun() {
  // Looks again when the reference is empty, so a light that appears after loading is still found.
  if (!sun) InitializeShadowMapFieldInfo();
  return sun.get();
}

// Does not search for the light as the setter does; 0 means that no sun has been found yet.
int GameOptions::MainLightShadowResolution() const { return sun ? sun->shadowResolution : 0; }

void GameOptions::SetMainLightShadowResolution(int resolution) {
  if (engine::Light* light = Sun()) light->shadowResolution = resolution;
}

void GameOptions::SavePreferences() {
  // A failed write is logged and goes no further, so the option being changed still takes effect
  // for this session.
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& error) {
    engine::Log::Error("options: the preferences could not be saved: {}", error.what());
  }
}

void GameOptions::LoadPlayerOptions() {
  InitializeShadowMapFieldInfo();

  if (!options && dM) options = dM->playerOptions;
  if (!options) {
    // A slot without its options row still plays, with the options of a new game.
    engine::Log::Error("options: the slot has no options row; the options of a new game apply");
    options = std::make_shared<SQL::Tablas::PlayerOptions>();
    options->DayNight = true;
    options->CameraRotationInversion = 1;
    options->CameraRotationSpeed = 1.0f;
    options->CameraSpeed = 1.0f;
    options->CameraZoom = 30.0f;
    options->Difficulty = "NORMAL";
  }
  DayNight = options->DayNight;
  MuteSound = options->MuteSound;
  CamRotInversion = options->CameraRotationInversion;
  CamRotSpeed = options->CameraRotationSpeed;
  CameraSpeed = options->CameraSpeed;
  CameraZoom = options->CameraZoom;
  Difficulty_ = options->Difficulty;

  // Sets the live difficulty before the delayed ApplyDifficultyOptions reads it. After an unknown
  // name that call writes the name of the difficulty kept over the unknown text.
  if (const auto difficulty = DifficultyRules::FromName(options->Difficulty)) {
    if (DifController) DifController->actualDifficulty = *difficulty;
  } else if (!options->Difficulty.empty()) {
    engine::Log::Warning("options: the difficulty {} is unknown; the kingdom keeps its difficulty",
                         options->Difficulty);
  }

  // Looked up by tag on each load, replacing whatever the fields held.
  plainWater = engine::GameObject::FindWithTag("PlainWater");
  advancedWater = engine::GameObject::FindWithTag("AdvancedWater");

  using engine::PlayerPrefs;
  // A missing key means the first start on this device: shadows begin switched on, with 2048
  // stored as their resolution.
  if (!PlayerPrefs::HasKey("Shadows")) {
    PlayerPrefs::SetInt("ShadowsResolution", 2048);
    PlayerPrefs::SetString("Shadows", active);
    if (engine::Light* light = Sun()) light->shadows = engine::LightShadows::Hard;
    shadows = true;
    SavePreferences();
  } else if (IsActive("Shadows")) {
    if (engine::Light* light = Sun()) light->shadows = engine::LightShadows::Hard;
    shadows = true;
    if (PlayerPrefs::HasKey("ShadowsResolution")) {
      const int resolution = PlayerPrefs::GetInt("ShadowsResolution");
      // A stored number outside the list leaves the light's resolution and the buttons as they
      // are.
      for (int listed : shadowResolutions)
        if (resolution == listed) {
          SetMainLightShadowResolution(resolution);
          MarkShadowQuality(resolution);
        }
    } else {
      PlayerPrefs::SetInt("ShadowsResolution", 2048);
      MarkShadowQuality(2048);
      SavePreferences();
    }
  } else {
    if (!PlayerPrefs::HasKey("ShadowsResolution")) {
      PlayerPrefs::SetInt("ShadowsResolution", 2048);
      SavePreferences();
    }
    // Also hides the quality buttons, which have no use while shadows are off.
    DisableShadows();
  }

  if (!PlayerPrefs::HasKey("AdvancedGraphics")) {
    PlayerPrefs::SetString("AdvancedGraphics", active);
    activeAdvancedWater = true;
    SavePreferences();
  } else {
    activeAdvancedWater = IsActive("AdvancedGraphics");
  }

  if (!PlayerPrefs::HasKey("AutoPerformance")) {
    PlayerPrefs::SetString("AutoPerformance", active);
    SavePreferences();
  }

  // Unlike shadows and graphics, weather starts switched off.
  if (!PlayerPrefs::HasKey("EnviromentWeather")) {
    PlayerPrefs::SetString("EnviromentWeather", disabled);
    enviromentWeather = false;
    SavePreferences();
  } else {
    enviromentWeather = IsActive("EnviromentWeather");
  }

  // Listeners find the fields loaded but not yet applied. A missing event bus is only logged, so
  // the routine below still starts.
  try {
    EventManager::TriggerEvent("FinishedLoadingPlayerOptions");
  } catch (const EventManager::MissingBusError& error) {
    engine::Log::Error("options: {}", error.what());
  }
  StartCoroutine(OptionsLoadAndApply(options));
}

// The row is taken by value: the routine's own shared pointer keeps it alive across the wait, even
// if options is replaced meanwhile.
engine::Routine GameOptions::OptionsLoadAndApply(std::shared_ptr<SQL::Tablas::PlayerOptions> row) {
  co_await DelayController::WaitHalSecond;
  // The menu is filled from the row before the options are applied, since applying the difficulty
  // saves the row again.
  if (uIC && row) uIC->LoadPlayerOptionsMenu(*row);
  ApplyPlayerOptionsMenu();
}

void GameOptions::ApplyPlayerOptionsMenu() {
  if (Day) Day->SetDayNightOn(false);
  if (audio1) audio1->SetEnabled(!MuteSound);
  engine::AudioSystem::Current().SetMuted(MuteSound);
  ShowSoundIcon();
  ActivateWaterState();
  if (!enviromentWeather) DisableAdvancedWeather();
  if (camControl) camControl->SetTouchZoomMin(CameraZoom);
  // Ends in SavePlayerOptions through UpdateDifficulty, so starting the scene already writes the
  // row once.
  if (DifController) DifController->ApplyDifficultyOptions();
}

// Copies every field into the row before updating it, which is why a handler sets its field first
// and saves second.
void GameOptions::SavePlayerOptions() {
  if (options) {
    options->DayNight = DayNight;
    options->MuteSound = MuteSound;
    options->CameraRotationInversion = CamRotInversion;
    options->CameraRotationSpeed = CamRotSpeed;
    options->CameraSpeed = CameraSpeed;
    options->CameraZoom = CameraZoom;
    options->Difficulty = Difficulty_;
    try {
      // Thrown inside the try so that a missing manager is logged the same way as a failed update.
      if (!dM) throw std::runtime_error("there is no data manager");
      dM->UpdateRecord(*options);
    } catch (const std::exception& error) {
      engine::Log::Error("options: the options row could not be saved: {}", error.what());
    }
  } else {
    engine::Log::Error("options: there is no options row to save");
  }
  // Runs even when the row could not be saved; the two stores do not depend on each other.
  SavePreferences();
}

void GameOptions::ShowSoundIcon() {
  engine::Image* icon = AudioImage.get();
  if (!icon) return;
  // Red with the off picture when muted, green with the on picture otherwise.
  icon->sprite = MuteSound ? AudioOff : AudioOn;
  icon->color = MuteSound ? engine::Color(1.0f, 0.0f, 0.0f) : engine::Color(0.0f, 1.0f, 0.0f);
}

// Only adds the selected look: 1024 marks ShadowQuality3 and leaves the other buttons alone.
// Whoever changes the choice must first clear the old mark, as SetShadowsQuality does.
void GameOptions::MarkShadowQuality(int resolution) {
  const std::array<engine::Image*, 4> buttons = {ShadowQuality1.get(), ShadowQuality2.get(),
                                                 ShadowQuality3.get(), ShadowQuality4.get()};
  const Screens* ui = uIC.get();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] && shadowResolutions[i] == resolution && ui) buttons[i]->sprite = ui->SelectedButtonSprite();
}

// --- The options menu -----------------------------------------------------------------------------------

void GameOptions::UpdateDayNight(bool on) {
  if (on == DayNight) return;
  // Switching the cycle off takes the weather with it. The toggle is moved without notifying, so
  // it does not call back into UpdateEnviromentweather.
  if (!on) {
    SetEnviromentweather(false);
    if (WeatherToggle) WeatherToggle->SetIsOnWithoutNotify(false);
  }
  DayNight = on;
  SavePlayerOptions();
  if (Day) Day->SetDayNightOn(DayNight);
}

void GameOptions::SetDayNightToState(bool state) {
  DayNight = state;
  SavePlayerOptions();
  if (Day) Day->SetDayNightOn(false);
}

void GameOptions::UpdateMuteSound(bool muted) {
  if (muted == MuteSound) return;
  MuteSound = muted;
  SavePlayerOptions();
  // Both the hub's source and the whole audio system follow the switch, as they do when the
  // options are first applied.
  if (audio1) audio1->SetEnabled(!MuteSound);
  engine::AudioSystem::Current().SetMuted(MuteSound);
  if (DJ) {
    if (MuteSound)
      DJ->DJPause();
    else
      DJ->DJStart();
  }
  ShowSoundIcon();
}

void GameOptions::UpdateCamRotInverted() {
  // The camera handlers act only while menus are active; a call at another time changes and saves
  // nothing.
  if (!inputControl || !inputControl->MenusActive()) return;
  // The option is a sign: 1 becomes -1, and the next press brings back 1.
  CamRotInversion = -CamRotInversion;
  SavePlayerOptions();
  if (camControl) camControl->SetCameraRotationInversion(CamRotInversion);
}

void GameOptions::UpdateCamRotSpeed(float value) {
  // An unchanged value is dropped too, which spares a write of the row.
  if (!inputControl || !inputControl->MenusActive() || value == CamRotSpeed) return;
  CamRotSpeed = value;
  SavePlayerOptions();
  if (camControl) camControl->SetTurnSpeed(value);
}

void GameOptions::UpdateCamSpeed(float value) {
  if (!inputControl || !inputControl->MenusActive() || value == CameraSpeed) return;
  CameraSpeed = value;
  SavePlayerOptions();
  if (camControl) camControl->SetMoveSpeed(value);
}

void GameOptions::UpdateCamZoom(float value) {
  if (!inputControl || !inputControl->MenusActive() || value == CameraZoom) return;
  CameraZoom = value;
  SavePlayerOptions();
  // The zoom option is the lower limit of the touch zoom, not the camera's present zoom.
  if (camControl) camControl->SetTouchZoomMin(value);
}

void GameOptions::UpdateDifficulty(int difficulty) {
  // Takes the enum's number, so 3 is EASY. The range test comes before the cast because Name gives
  // an empty text for other numbers; those keep the old name, and the row is saved all the same.
  if (difficulty >= 0 && difficulty <= 3)
    Difficulty_ = std::string(DifficultyRules::Name(static_cast<Difficulty>(difficulty)));
  SavePlayerOptions();
}

void GameOptions::UpdateShadowState(bool on) {
  // Compares with the stored preference rather than the shadows field.
  if (on == IsActive("Shadows")) return;
  engine::Light* light = Sun();
  if (!on) {
    if (light) light->shadows = engine::LightShadows::None;
    // Weather is not left running without shadows: it is stopped, stored as off, and its toggle
    // hidden. Switching shadows on again shows the toggle, but the weather stays off until the
    // player asks for it.
    SetEnviromentweather(false);
    if (WeatherToggle) {
      WeatherToggle->gameObject()->SetActive(false);
      WeatherToggle->SetIsOnWithoutNotify(false);
    }
  } else {
    if (light) light->shadows = engine::LightShadows::Hard;
    if (WeatherToggle) WeatherToggle->gameObject()->SetActive(true);
  }
  SetShown(ShadowQualityButtons.get(), on);
  engine::PlayerPrefs::SetString("Shadows", StateText(on));
  shadows = on;
  SavePreferences();
}

void GameOptions::SetShadowsQuality(int quality) {
  const Screens* ui = uIC.get();
  // Puts all four buttons back to the standard look first, so that at most one ends up marked.
  for (engine::Image* button :
       {ShadowQuality1.get(), ShadowQuality2.get(), ShadowQuality3.get(), ShadowQuality4.get()})
    if (button && ui) button->sprite = ui->StandardButtonSprite();
  for (int listed : shadowResolutions)
    if (quality == listed) {
      SetMainLightShadowResolution(quality);
      MarkShadowQuality(quality);
    }
  // Any value is kept; only the four listed ones change the shadow map.
  engine::PlayerPrefs::SetInt("ShadowsResolution", quality);
  SavePreferences();
}

// Compares nothing first, so it can be repeated: loading uses it to bring the light and the
// buttons in line with a stored "disabled". It leaves the weather alone, unlike UpdateShadowState.
void GameOptions::DisableShadows() {
  if (engine::Light* light = Sun()) light->shadows = engine::LightShadows::None;
  engine::PlayerPrefs::SetString("Shadows", disabled);
  shadows = false;
  if (ShadowQuality1 && uIC) ShadowQuality1->sprite = uIC->SelectedButtonSprite();
  SetShown(ShadowQualityButtons.get(), false);
  SavePreferences();
}

void GameOptions::UpdateGraphicsState(bool on) {
  if (on == IsActive("AdvancedGraphics")) return;
  SetGraphicsState(on);
}

// Works without comparing, so it also sets objects that are out of step with the stored
// preference.
void GameOptions::SetGraphicsState(bool state) {
  engine::PlayerPrefs::SetString("AdvancedGraphics", StateText(state));
  SetShown(advancedWater.get(), state);
  SetShown(Pospo.get(), state);
  activeAdvancedWater = state;
  SavePreferences();
}

// Goes the other way from SetGraphicsState: it reads the preference and sets the objects to match,
// writing nothing back.
void GameOptions::ActivateWaterState() {
  const bool on = IsActive("AdvancedGraphics");
  SetShown(advancedWater.get(), on);
  SetShown(Pospo.get(), on);
  activeAdvancedWater = on;
}

void GameOptions::UpdateEnviromentweather(bool on) {
  // Only the menu's path skips an unchanged state; UpdateDayNight and UpdateShadowState call
  // SetEnviromentweather directly, so their stop is carried out in any case.
  if (on == IsActive("EnviromentWeather")) return;
  SetEnviromentweather(on);
}

void GameOptions::SetEnviromentweather(bool state) {
  if (enviromentController) {
    if (state)
      enviromentController->StartWeather();
    else
      enviromentController->StopWeather();
  }
  // The choice is kept even when there is no weather controller to act on it.
  enviromentWeather = state;
  engine::PlayerPrefs::SetString("EnviromentWeather", StateText(state));
  SavePreferences();
}

// Used while applying loaded options, so the weather controller is told to stop even though the
// field is already false.
void GameOptions::DisableAdvancedWeather() {
  enviromentWeather = false;
  if (enviromentController) enviromentController->StopWeather();
  engine::PlayerPrefs::SetString("EnviromentWeather", disabled);
  SavePreferences();
}

void GameOptions::ApplyAutoPerformanceOptimization(bool on) {
  // Stores the choice and changes no other setting.
  engine::PlayerPrefs::SetString("AutoPerformance", StateText(on));
  SavePreferences();
}
