#pragma once

#include <string_view>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class TextGraphic;
}  // namespace engine
class Character;
class InfoBar;

// The citizen's sheet: level, bars, the eight skills with their item bonuses, armour and speed, the
// mount and equipment bonuses, the badges it earned, the kingdom's consumables and its buttons (go to
// work, leave the building, its workplace, attitude, mount, execute). Bound by name to CitizenPanel.json.
class CitizenInfoPanel {
 public:
  explicit CitizenInfoPanel(const PanelHub& hub) : hub_(hub) {}

  // Binds the sheet to the layout's nodes under `root` and wires its buttons.
  void Bind(engine::GameObject* root, std::string_view layout);

  // Fills the sheet from the unit, which becomes the selected citizen; nothing for none.
  void LoadCitizenStats(Character* stats);
  void ReloadCitizenCombatMenuElements();
  // Each badge shown exactly when the unit's record has its flag.
  void UpdateBadgesUI(const Character& stats);
  void UpdateConsumablesTextsCitizenMenu();
  // The selected citizen's item bonuses: each of 1 or more shown in its box, the others' boxes hidden.
  void UpdateInvontoryBonusTextsImages();
  void UpdateHealthBar();
  void UpdateHungerBar();
  void UpdateHappinessBar();

  // The CombatBonus of a mount object (0 for none or one without mount numbers).
  static int MountBonus(const engine::GameObject* mount);

  engine::Ref<engine::TextGraphic> ct_Name, ct_Level, ct_HealthAmountText, ct_HungerAmountText,
      ct_HappinessAmountText, ct_Armor, ct_Speed, ct_MountBonus, ct_EquipmentBonus, ct_PotionAmount, ct_FoodAmount,
      ct_BeerAmount, ct_MushroomAmount;
  engine::Ref<InfoBar> ct_Health, ct_Hunger, ct_Happiness, ct_Leadership, ct_Combat, ct_Farming, ct_Fishing,
      ct_Logging, ct_Mining, ct_Trade, ct_Craft;
  engine::Ref<engine::GameObject> ct_Ofensive_Attitude, ct_Defensive_Attitude, ct_ExitBuilding, ct_GoToBuilding,
      ct_Dismount, ct_Mount, ct_Kill, KillConfirmationPannel;
  engine::Ref<engine::Image> ct_Portrait;
  engine::Ref<engine::InputField> CitizenNameSetter;

 private:
  Character* Selected() const;
  void Bar(InfoBar* bar, int value, float maximum = -1.0f);

  const PanelHub& hub_;
  engine::GameObject* root_ = nullptr;
  // The labels of the eleven item bonuses, in their order (empty where the layout lacks one).
  std::vector<engine::Ref<engine::GameObject>> bonusLabels_;
};
