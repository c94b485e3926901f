#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class CitizenController;
class CitizenStats;
class GameController;
class InfoBar;
class InputController;
class KingdomController;

// The recruitment panel: three candidates, one per rank (name, portrait, price), the selected rank's
// eight skill bars and its pay indicator, the buy and renew buttons, and the kingdom's gold. The offers
// and their prices are the roster's, which calls these whenever they change. The panel is a full-screen
// menu of the interface canvas (its child 30), its nodes bound by name from its layout; its main button is
// the HUD's.
class RecruitmentPanel {
 public:
  // The panel's menu (open while shown) and the HUD's main button that opens it.
  engine::Ref<engine::GameObject> RecruitmentPanelRoot, RecruitmentButton;
  // Entry r - 1 of each belongs to rank r.
  std::array<engine::Ref<engine::TextGraphic>, 3> nct_Kind, nct_Cost_Rank;
  std::array<engine::Ref<engine::Image>, 3> nct_Portrait;
  std::array<engine::Ref<engine::GameObject>, 3> nct_Skill_Owner_Indicator, nct_Pay_Indicator;
  // The selected candidate's skills, each with its amount label in its parent.
  engine::Ref<InfoBar> nct_Leadership, nct_Combat, nct_Farming, nct_Fishing, nct_Logging, nct_Mining, nct_Trade,
      nct_Craft;
  engine::Ref<engine::TextGraphic> recruitmentKingdomRemainingGold;
  // Where the portraits are: the kind's name follows.
  static constexpr const char* PortraitFolder = "UI/CharacterImages/";

  // Binds the nodes below `menu` (placed from `layout`) and the main button of `hud` by their names and
  // wires the buttons; each missing node is logged, naming its layout.
  void Bind(engine::GameObject* menu, std::string_view layout, engine::GameObject* hud, std::string_view hudLayout);
  // Takes the roster, the kingdom and the menu gate from the hub, once.
  void TakeHub(const GameController& hub);
  // The HUD's number format for the gold.
  std::function<void(engine::TextGraphic*, std::int64_t)> numberFormat;

  // The main button: the panel opens through the menu gate, showing the offers; its close button shuts it.
  void OpenRecruitment();
  void CloseRecruitment();
  // All three ranks from the roster's prices, then the selected rank again.
  void LoadNewRecruitmentCosts();
  // The eight bars and their labels: the candidate's skills.
  void LoadNewRecruitmentStats(const CitizenStats& cs);
  // Ranks 1 to 3 select their candidate; any rank refreshes the gold.
  void LoadRecruitRank(int rank);
  // The rank whose pay indicator shows (the first shown, else 3) loaded again.
  void ReloadRecruitmenRanks();
  // One rank after a purchase; then the gold, and "FullScreenMenu" raised.
  void LoadRecruitmentByRank(int rank, const std::vector<int>& costs);
  // Rank i's indicators shown and the others' hidden; another i changes nothing.
  void SkillOwnerIndicators(int i);
  void BuyNewCitizen(int rank);

 private:
  void ShowRank(int rank, const CitizenStats& offer, const std::vector<int>& costs);
  void RefreshGold();
  static void Bar(InfoBar* bar, int value);

  engine::Ref<CitizenController> citizControl;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<InputController> inputControl;
};
