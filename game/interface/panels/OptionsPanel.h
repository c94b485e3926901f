#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/interface/panels/PanelHub.h"
#include "game/kingdom/Difficulty.h"

namespace engine {
class GameObject;
class Slider;
class Toggle;
}  // namespace engine
namespace SQL::Tablas {
struct PlayerOptions;
}

// The options menu: the player's switches and sliders, the shadow quality, the languages and the
// difficulty row with its blockers and its confirmation. The controls' handlers are GameOptions' and
// DifficultyController's, bound in the layout; this panel only brings the controls into line with the
// stored values. Bound by name to Options.json.
class OptionsPanel {
 public:
  explicit OptionsPanel(const PanelHub& hub) : hub_(hub) {}

  // `menu` is the options menu's root (the canvas child holding "OptionsBackground" and "GameGuide").
  void Bind(engine::GameObject* menu, std::string_view layout);

  // Day and night and the sound set so that their handlers run; the four graphics switches from the
  // preferences ("active" ticks them) without telling anyone; the camera sliders from the row.
  void LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op);
  // The chosen difficulty's button white and the others grey ("PACIFIC" 0, "EASY" 1, "NORMAL" 2,
  // "HARD" 3, any other name 0); "PACIFIC" also shows the three blockers, which then stay.
  void ChangeDifficulty(const std::string& dif);
  // The indicator moves along its row to the mark of the difficulty in play, keeping its height.
  void DifficultSelectorPosition(Difficulty actual, engine::GameObject* indicator);
  void ShowDifficultyChangeConfirmationPannel(bool showpacificTextWarning);
  // The confirmation's two answers: the difficulty chosen in the row becomes the kingdom's, or the
  // row goes back to the difficulty in play. Either way the confirmation closes.
  void ConfirmDifficulty();
  void CancelDifficulty();

  // The menu shown with its options (the guide closed) / the back key's work on it: the guide closes
  // first when it is open (true: the menu stays), else the options go (false: the caller closes the menu).
  void Open();
  bool CloseGuideOrOptions();

  static int DifficultyIndex(std::string_view dif);
  static int SelectorIndex(Difficulty difficulty);

  engine::Ref<engine::GameObject> menu, OptionsBackground, GameGuide;
  engine::Ref<engine::Toggle> DayNight, MuteSound, Shadows, WaterGraphics, AutoGraphics, EnviromentWeather;
  engine::Ref<engine::Slider> CamZoom, CamSpeed, CamTurnSpeed;
  engine::Ref<engine::GameObject> DifficultyPannel, EasyDifficultyBlocker, NormalDifficultyBlocker,
      HardDifficultyBlocker, Change_Dificulty_Confirm_Pannel, DifficultyPasiveChangeWarning;
  engine::Color chosenColor = engine::Color::white();
  engine::Color otherColor{0.55f, 0.55f, 0.55f, 1.0f};

 private:
  const PanelHub& hub_;
};
