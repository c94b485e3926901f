#pragma once

#include <string_view>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/interface/panels/PanelHub.h"

class PanelBinder;

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class BuildingStats;

// The building's sheet: its name, level and level-up price, housing and storage, its income, its ten
// worker and ten shelter slots with their occupants, the workers' training with its price and skill
// icon, and the demolition with its confirmation. Bound by name to BuildingPanel.json.
class BuildingInfoPanel {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kChallengeHorn = 96;
  // A stable's panel also sells and removes mounts.
  static constexpr int kStable = 22;
  static constexpr int kLevelCap = 10;

  explicit BuildingInfoPanel(const PanelHub& hub) : hub_(hub) {}

  void Bind(engine::GameObject* root, std::string_view layout);
  // The seventeen buttons `prefix`0 to `prefix`16 under `nodes` buy the stable's kinds (the stable's own
  // rows and the shop's).
  void ClickPurchaseMounts(PanelBinder& nodes, std::string_view prefix);

  // The HUD for the selected building: the citizen's bar away, the building button (with the
  // decoration mark for a decoration), the force-wave button for the challenge horn, and the rate
  // labels on the building's own income (a decoration leaves them on the kingdom's).
  void BuildingSelected();
  void DisplayBuildingIncome();
  // Fills the sheet from the building; nothing for a decoration.
  void LoadBuildingStats(const BuildingStats& stats);
  void TrainWorkers();
  void UpdateTrainingCost();
  void TrainingIconChange();
  // Raises the training icons of those worker slots; they are hidden one second after the last call.
  void TrainingMiniIconsUp(const std::vector<int>& slots);
  // The shelter slots that hold `idTarget` are emptied in the building's list and hidden.
  void EmptyShelterPosition(BuildingStats* bstats, int idTarget);
  void UpdateBuildingMenuRemainingGold();
  void BuildingLevelCap();
  // The occupant of worker or shelter slot `i` becomes the selected citizen and its sheet opens; a slot
  // naming no living citizen opens nothing.
  void ShowCitizenFromBuilding(int i);
  void ShowCitizenShelteredInBuilding(int i);

  // The building's name key without its copies' trailing " (Clone)" / "(Clone)" suffixes.
  static std::string BaseName(std::string name);
  // Whether the building trains its workers whatever its income (its name key names barracks or training).
  static bool TrainsByName(const std::string& nameKey);

  engine::Ref<engine::TextGraphic> buildingName, buildingLevel, buildingHousing, buildingStorage, buildingFood,
      buildingWood, buildingStone, buildingIron, buildingGold, buildingFaith, buildingLevelUpWoodCost,
      buildingLevelUpStoneCost, buildingLevelUpIronCost, remainingGoldBuildingMenu, trainingGoldCost;
  engine::Ref<engine::GameObject> buildingLevelUpButton, BuildingWorkersLabel, BuildingShelteredLabel, TrainingButton,
      DestroyConfirmationPannel, BuyHorses, DeleteHorses, KillMountConfirmationPannel;
  engine::Ref<engine::Image> trainingSprite;
  std::vector<engine::Ref<engine::GameObject>> BuildingWorkersSelector, BuildingShelterSelector;
  std::vector<engine::Ref<engine::TextGraphic>> BuildingWorkersName, BuildingShelteringName;
  // The skill icons, by the building's skill to train (1 farming .. 8 combat).
  std::string foodSprite = "UI/Skill_Farming", fishingSprite = "UI/Skill_Fishing", woodSprite = "UI/Skill_Gathering",
              miningSprite = "UI/Skill_Mining", craftSprite = "UI/Skill_Craft", tradeSprite = "UI/Skill_Trade",
              leadershipSprite = "UI/Skill_Leadership", combatSprite = "UI/Skill_Combat";
  // The selected building's income (entries 0 housing .. 6 faith).
  std::vector<int> buildingResources = std::vector<int>(7, 0);

 private:
  BuildingStats* Selected() const;
  void FillSlots(const std::vector<int>& ids, const std::vector<engine::Ref<engine::GameObject>>& buttons,
                 const std::vector<engine::Ref<engine::TextGraphic>>& names, engine::GameObject* label, bool training);
  engine::GameObject* TrainingIcon(int slot) const;
  engine::Routine DisableTrainingMiniIcons();
  void ShowOccupant(int id);

  const PanelHub& hub_;
};
