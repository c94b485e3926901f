#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/tables/PlayerOptions.h"

class TextManager;
namespace engine {
class Toggle;
class UiLayout;
}  // namespace engine

class GameController;
class KingdomController;

// The HUD and menu hub.
// For now its language toggles and a record of the HUD calls it is given; the HUD itself comes with
// its subsystem.
class UIController : public engine::Component {
 public:
  // HUD calls of the kingdom. Until the HUD is built each call is only kept, in order, in hudCalls
  // ("AdviseToUser(text)", "SetCastleNewLevel(2, 3500)", ...), for the game's checks to read.
  void AdviseToUser(const std::string& text);
  void ActivateResourcesTexts();
  void InmediateChangeResourcesTexts();
  void SetCastleNewLevel(int castleLevel, int newUpgradeCost);
  void InitializeCastleMenu();
  // Red for 32 or below, yellow from 34 to 65, green from 67 to 100 (label: the statistics label's name).
  void ChangeTextColor(std::string_view label, int value);
  void UpdateResourceBoost(int boost);
  void UpdateRSB_Timer(int minutes);
  // Fills the offline panel with the six amounts and opens it; its two buttons claim plainly or with a video.
  void SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith);
  // The grant was paid: the offline panel closes.
  void CloseAcumulatedResources();
  // The offline panel's layout.
  engine::Ref<engine::UiLayout> OfflinePanel;
  // Sets every control of the options menu from the row.
  void LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op);
  // Marks the difficulty (a Difficulty name) in the options panel.
  void ChangeDifficulty(const std::string& difficulty);
  void DifficultSelectorPosition();
  void ShowDifficultyChangeConfirmationPannel(bool pacificWarning);
  void EnableMiniMap(bool enabled);
  // The welcome panel's loading bar: the category's text key and the bar's fill.
  void UpdateLoadingCategory(const std::string& category, float fill);
  // The objective message: its text key, the three reward amounts and their icon codes.
  void ShowObjective(const std::string& objText, const std::string& objRw1, const std::string& objRw2,
                     const std::string& objRw3, int spr1, int spr2, int spr3);
  std::vector<std::string> hudCalls;
  // The tutorial runs.
  bool TutorialActive = false;
  // The sprites of a selected and of a standard button of the options menu.
  std::string selectedButtonSprite;
  std::string standardButtonSprite;

  // The options menu's language toggles.
  engine::Ref<engine::Toggle> EnglishToogle;
  engine::Ref<engine::Toggle> SpanishToogle;
  engine::Ref<engine::Toggle> PortugueseToogle;
  engine::Ref<engine::Toggle> FrenchToogle;
  engine::Ref<engine::Toggle> ItalianToogle;
  // Ticks the options menu's toggle of the language `l` (a name; the empty text reads as "English")
  // and clears the other four, with the text manager on this object told that code is ticking them.
  void ChangeLanguage(const std::string& l);

  // Listens to the language changes of the text manager on this object.
  void Awake() override;
  void OnDestroy() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

 private:
  engine::Ref<KingdomController> kingdomControl;
  bool offlineButtonsWired = false;
  engine::Ref<TextManager> texts;
  engine::EventToken languageToken = 0;
};
