#pragma once

#include <string_view>

#include <string>

#include "engine/core/Ref.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class Character;

// The HUD's bar for the selected citizen: its three mini bars, name, workplace and the kingdom's
// consumables, the buttons to open its sheet, cancel its order, follow it, change its attitude and
// mount, and the eight mini skill icons; beside it the building and force-wave buttons. Bound by name to
// the HUD layout's nodes.
class CitizenActionBar {
 public:
  explicit CitizenActionBar(const PanelHub& hub) : hub_(hub) {}

  // Binds the bar to the HUD's nodes under `root` and wires its buttons.
  void Bind(engine::GameObject* root, std::string_view layout);

  void CitizenSelected();
  void HideCitizenButtons();
  void HideCitizenBuildingButtons();
  void ShowDefaultActionButtons();
  void UpdateMiniIcons();
  // false hides the icons; true shows them when they are hidden and hides them when they are shown.
  void SkillMiniIconsDisplay(bool state);
  void ChangeAttitudeIcon();
  void ChangeMountButtonSprite();
  // The small icons (their background, the skills' container and its first child, the skills folded)
  // and the mount button's picture: its sprite swapper's second when the selected citizen rides.
  void ShowSelectedCitizenIcons();
  // An empty name: the text of UNEMPLOYED and no exit button; else the name's text and the button.
  void UpdateEmploymentStatus(const std::string& buildingName);

  // The attitude and mount sprites.
  std::string OffAttitudeImage = "UI/Attitude_Offensive", DefAttitudeImage = "UI/Attitude_Defensive";
  std::string MountImage = "UI/Mount_Icon", DismountImage = "UI/Dismount_Icon";

  engine::Ref<engine::GameObject> MiniIconsBackground, SelectedCitizenExitBuildingButton, ConsumablesPanel,
      ButtonOpenCitizen, ButtonCancelOrderCitizen, ButtonFollowCitizen, ButtonCitizenAttitude, ButtonCitizenMount,
      ButtonOpenBuilding, ButtonForceEnemyWave, ButtonLowerMenus, miniSkillIconsContainer;
  engine::Ref<engine::Image> MiniIconHP, MiniIconHunger, MiniIconHappiness, ActualAttitude;
  engine::Ref<engine::TextGraphic> MiniIconHPAmount, MiniIconHungerAmount, MiniIconHappinessAmount,
      SelectedCitizenName, SelectedCitizenWorkbuilding, ConsumablesPanelFoodAmount, ConsumablesPanelPotionsAmount,
      ConsumablesPanelBeerAmount, ConsumablesPanelMushroomsAmount;

 // The mount button hidden, its picture the one that mounts.
  void ResetMountButton();

 private:
  Character* Selected() const;
  void WriteConsumables();
  void HideOutline();
  engine::Image* MountButtonImage() const;

  const PanelHub& hub_;
};
