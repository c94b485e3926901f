#include "game/interface/UIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

#include <fmt/core.h>

void UIController::AdviseToUser(const std::string& text) { hudCalls.push_back("AdviseToUser(" + text + ")"); }
void UIController::ActivateResourcesTexts() { hudCalls.emplace_back("ActivateResourcesTexts()"); }
void UIController::InmediateChangeResourcesTexts() {
  hudCalls.emplace_back("InmediateChangeResourcesTexts()");
}
void UIController::SetCastleNewLevel(int castleLevel, int newUpgradeCost) {
  hudCalls.push_back(fmt::format("SetCastleNewLevel({}, {})", castleLevel, newUpgradeCost));
}
void UIController::InitializeCastleMenu() { hudCalls.emplace_back("InitializeCastleMenu()"); }
void UIController::ChangeTextColor(std::string_view label, int value) {
  hudCalls.push_back(fmt::format("ChangeTextColor({}, {})", label, value));
}
void UIController::UpdateResourceBoost(int boost) {
  hudCalls.push_back(fmt::format("UpdateResourceBoost({})", boost));
}
void UIController::UpdateRSB_Timer(int minutes) {
  hudCalls.push_back(fmt::format("UpdateRSB_Timer({})", minutes));
}

void UIController::SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith) {
  hudCalls.push_back(
      fmt::format("SetAcumulatedResources({}, {}, {}, {}, {}, {})", food, wood, stone, iron, gold, faith));
  engine::GameObject* panel = OfflinePanel ? OfflinePanel->placed() : nullptr;
  if (!panel) return;
  const std::pair<const char*, int> amounts[] = {
      {"Amounts/FoodAmount", food}, {"Amounts/WoodAmount", wood}, {"Amounts/StoneAmount", stone},
      {"Amounts/IronAmount", iron}, {"Amounts/GoldAmount", gold}, {"Amounts/FaithAmount", faith}};
  for (const auto& [path, amount] : amounts)
    if (engine::GameObject* node = engine::UiPath::Find(panel, path))
      if (auto* label = node->GetComponent<engine::Text>()) label->SetText(std::to_string(amount));
  if (!offlineButtonsWired) {
    offlineButtonsWired = true;
    for (const bool withVideo : {false, true}) {
      engine::GameObject* node = engine::UiPath::Find(panel, withVideo ? "AdClaimButton" : "ClaimButton");
      auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      button->onClick.AddListener([this, withVideo] {
        if (kingdomControl) kingdomControl->GetOfflineAcumulatedResources(withVideo);
      });
    }
  }
  panel->SetActive(true);
}
void UIController::CloseAcumulatedResources() {
  hudCalls.emplace_back("CloseAcumulatedResources()");
  if (engine::GameObject* panel = OfflinePanel ? OfflinePanel->placed() : nullptr) panel->SetActive(false);
}

void UIController::TakeHub(const GameController& hub) { kingdomControl = hub.kingdomControl; }

void UIController::LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) {
  hudCalls.push_back("LoadPlayerOptionsMenu(" + op.Difficulty + ")");
}
void UIController::ChangeDifficulty(const std::string& difficulty) {
  hudCalls.push_back("ChangeDifficulty(" + difficulty + ")");
}
void UIController::DifficultSelectorPosition() { hudCalls.emplace_back("DifficultSelectorPosition()"); }
void UIController::ShowDifficultyChangeConfirmationPannel(bool pacificWarning) {
  hudCalls.push_back(fmt::format("ShowDifficultyChangeConfirmationPannel({})", pacificWarning));
}
void UIController::EnableMiniMap(bool enabled) {
  hudCalls.push_back(fmt::format("EnableMiniMap({})", enabled));
}
void UIController::UpdateLoadingCategory(const std::string& category, float fill) {
  hudCalls.push_back(fmt::format("UpdateLoadingCategory({}, {})", category, fill));
}

void UIController::ShowObjective(const std::string& objText, const std::string& objRw1, const std::string& objRw2,
                                 const std::string& objRw3, int spr1, int spr2, int spr3) {
  hudCalls.push_back(
      fmt::format("ShowObjective({}, {}, {}, {}, {}, {}, {})", objText, objRw1, objRw2, objRw3, spr1, spr2, spr3));
}

void UIController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  texts = GetComponent<TextManager>();
  if (texts)
    languageToken =
        texts->languageChanged.Subscribe([this](const std::string& language) { ChangeLanguage(language); });
}

void UIController::OnDestroy() {
  if (texts) texts->languageChanged.Unsubscribe(languageToken);
  languageToken = 0;
}

void UIController::ChangeLanguage(const std::string& l) {
  if (!texts) return;
  texts->TickLanguageToggles({EnglishToogle.get(), SpanishToogle.get(), PortugueseToogle.get(),
                                    FrenchToogle.get(), ItalianToogle.get()},
                                   l);
}

THORNVALE_COMPONENT(UIController, EnglishToogle, SpanishToogle, PortugueseToogle, FrenchToogle, ItalianToogle,
                    TutorialActive, selectedButtonSprite, standardButtonSprite, OfflinePanel);
