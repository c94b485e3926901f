/*
 * Brings the options menu's controls into line with stored values and runs the difficulty row with
 * its confirmation. Loading fills the toggles and sliders from two sources, the player's row and
 * the preferences, and for some of them keeps the handlers silent. A difficulty change passes
 * through the controller: the choice waits in its `NewDifficulty` until the confirmation either
 * applies it or puts it back. The row's order, 0 to 3 from pacific to hard, is shared by the
 * buttons, the indicator's marks and that pending choice.
 */
#include "game/interface/panels/OptionsPanel.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/interface/InputController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/DifficultyRules.h"

namespace {

// The match is exact: any other text, the empty one included, counts as off.
bool PreferenceActive(const char* key) { return engine::PlayerPrefs::GetString(key) == "active"; }

// What the back key closes of the guide, in this order, the guide itself last.
constexpr std::array<const char*, 9> guideParts = {
    "InfoSection",       "GameCategory",     "ResourcesCategory", "CitizensCategory",   "BuildingsCategory",
    "EnemiesCategory",   "MountsCategory",   "ConsumablesCategory", "MinimapCategory"};

}  // namespace

void OptionsPanel::Bind(engine::GameObject* root, std::string_view layout) {
  if (!root) return;
  menu = root;
  PanelBinder nodes(root, "OptionsPanel", layout);
  nodes.Node(OptionsBackground, "OptionsBackground");
  nodes.Node(GameGuide, "GameGuide");
  nodes.Node(DayNight, "DayNight");
  nodes.Node(MuteSound, "MuteSound");
  nodes.Node(Shadows, "Shadows");
  nodes.Node(WaterGraphics, "WaterGraphics");
  nodes.Node(AutoGraphics, "AutoGraphics");
  nodes.Node(EnviromentWeather, "EnviromentWeather");
  nodes.Node(CamZoom, "CamZoom");
  nodes.Node(CamSpeed, "CamSpeed");
  nodes.Node(CamTurnSpeed, "CamTurnSpeed");
  nodes.Node(DifficultyPannel, "DifficultyPannel");
  nodes.Node(EasyDifficultyBlocker, "EasyDifficultyBlocker");
  nodes.Node(NormalDifficultyBlocker, "NormalDifficultyBlocker");
  nodes.Node(HardDifficultyBlocker, "HardDifficultyBlocker");
  nodes.Node(Change_Dificulty_Confirm_Pannel, "Change_Dificulty_Confirm_Pannel");
  nodes.Node(DifficultyPasiveChangeWarning, "DifficultyPasiveChangeWarning");
  nodes.Click("DifficultyConfirmButton", [this] { ConfirmDifficulty(); });
  nodes.Click("DifficultyCancelButton", [this] { CancelDifficulty(); });
}

void OptionsPanel::LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) {
  if (DayNight) DayNight->SetIsOn(op.DayNight);
  if (MuteSound) MuteSound->SetIsOn(op.MuteSound);
  // The toggles' names and the preference keys differ for two of the four: WaterGraphics reads
  // "AdvancedGraphics" and AutoGraphics reads "AutoPerformance".
  const std::pair<engine::Toggle*, const char*> graphics[] = {{Shadows.get(), "Shadows"},
                                                              {WaterGraphics.get(), "AdvancedGraphics"},
                                                              {AutoGraphics.get(), "AutoPerformance"},
                                                              {EnviromentWeather.get(), "EnviromentWeather"}};
  // Set silently, since the values were just read from the preferences and no handler needs to act
  // on them.
  for (const auto& [toggle, key] : graphics)
    if (toggle) toggle->SetIsOnWithoutNotify(PreferenceActive(key));
  if (CamZoom) CamZoom->SetValue(op.CameraZoom);
  // The other two sliders show the row's values; their handlers are not told.
  if (CamSpeed) CamSpeed->SetValueWithoutNotify(op.CameraSpeed);
  if (CamTurnSpeed) CamTurnSpeed->SetValueWithoutNotify(op.CameraRotationSpeed);
}

// "PACIFIC" has no test of its own; it gets its 0 from the last line, as an unknown name does. The
// match is case sensitive.
int OptionsPanel::DifficultyIndex(std::string_view dif) {
  if (dif == "EASY") return 1;
  if (dif == "NORMAL") return 2;
  if (dif == "HARD") return 3;
  return 0;
}

int OptionsPanel::SelectorIndex(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::PACIFIC: return 0;
    case Difficulty::EASY: return 1;
    case Difficulty::NORMAL: return 2;
    case Difficulty::HARD: return 3;
  }
  // Reached only by a value outside the four enumerators, which then counts as pacific.
  return 0;
}

void OptionsPanel::ChangeDifficulty(const std::string& dif) {
  const int chosen = DifficultyIndex(dif);
  // Any other name leaves the blockers as they are; this method does not hide them.
  if (dif == "PACIFIC")
    for (engine::GameObject* blocker : {EasyDifficultyBlocker.get(), NormalDifficultyBlocker.get(),
                                        HardDifficultyBlocker.get()})
      PanelShow::Set(blocker, true);
  engine::GameObject* row = DifficultyPannel.get();
  if (!row) return;
  // The buttons must be the row's first four children, in difficulty order. A shorter row is
  // coloured as far as it goes, and a child without an image is passed over.
  for (int i = 0; i < 4 && i < row->transform()->childCount(); ++i)
    if (auto* image = row->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>())
      image->color = i == chosen ? chosenColor : otherColor;
}

void OptionsPanel::DifficultSelectorPosition(Difficulty actual, engine::GameObject* indicator) {
  // The indicator must be a sibling of the marks: its parent is taken as the row and the child at
  // the difficulty's index as the mark. For HARD that is child 3, so a row of three children
  // leaves the indicator where it is.
  engine::Transform* row = indicator ? indicator->transform()->parent() : nullptr;
  const int index = SelectorIndex(actual);
  if (!row || index >= row->childCount()) return;
  engine::GameObject* mark = row->GetChild(index)->gameObject();
  auto* from = mark->GetComponent<engine::RectTransform>();
  auto* to = indicator->GetComponent<engine::RectTransform>();
  if (from && to) {
    // On the canvas a node's place is its anchored position among its siblings.
    to->anchoredPosition.x = from->anchoredPosition.x;
    return;
  }
  // Without a rect transform on both nodes the world position is used, and again only x changes.
  engine::Vector3 at = indicator->transform()->position();
  at.x = mark->transform()->position().x;
  indicator->transform()->SetPosition(at);
}

void OptionsPanel::ShowDifficultyChangeConfirmationPannel(bool showpacificTextWarning) {
  PanelShow::Set(DifficultyPasiveChangeWarning.get(), showpacificTextWarning);
  PanelShow::Set(Change_Dificulty_Confirm_Pannel.get(), true);
}

void OptionsPanel::ConfirmDifficulty() {
  // Closed before the controller is looked up, so the answer dismisses the question even when
  // there is no controller.
  PanelShow::Set(Change_Dificulty_Confirm_Pannel.get(), false);
  DifficultyController* difficulty = hub_.difficulty.get();
  if (!difficulty) return;
  difficulty->PreselectDifficulty(difficulty->NewDifficulty);
  // The row is coloured from the difficulty the controller holds after the call, not from the one
  // that was asked for.
  ChangeDifficulty(std::string(DifficultyRules::Name(difficulty->actualDifficulty)));
}

void OptionsPanel::CancelDifficulty() {
  PanelShow::Set(Change_Dificulty_Confirm_Pannel.get(), false);
  // The row's choice goes back to the difficulty in play, so choosing the same button again asks again.
  if (DifficultyController* difficulty = hub_.difficulty.get())
    difficulty->NewDifficulty = SelectorIndex(difficulty->actualDifficulty);
}

void OptionsPanel::Open() {
  PanelShow::Set(OptionsBackground.get(), true);
  if (hub_.input) hub_.input->ActivateMenu(true);
  PanelShow::Set(menu.get(), true);
}

bool OptionsPanel::CloseGuideOrOptions() {
  engine::GameObject* guide = GameGuide.get();
  if (guide && guide->activeSelf()) {
    // The parts are hidden one by one because hiding the guide alone would leave their own active
    // flags on, and they would show again when it is next opened.
    for (const char* part : guideParts) PanelShow::Set(PanelShow::Find(guide, part), false);
    guide->SetActive(false);
    return true;
  }
  PanelShow::Set(OptionsBackground.get(), false);
  return false;
}
