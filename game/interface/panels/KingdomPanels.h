#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/citizens/AllCitizenCommands.h"
#include "game/interface/panels/PanelHub.h"

class AdsManager;
class DataManager;
class GameController;
class MoveOnUI;
namespace engine {
class GameObject;
class Image;
class TextGraphic;
class Transform;
}  // namespace engine

// The kingdom's own panels: the castle menu (its level, the price of the next one, the five standing
// commands on rows of buttons with a tick on the chosen one, the focus orders), the five special offers
// with their videos left, the prayers and what one gave, the objectives reminder and the games-service
// buttons of the HUD's lower row. Nodes are bound by name from Kingdom.json, SpecialOffers.json,
// Pray.json and the HUD.
class KingdomPanels {
 public:
  explicit KingdomPanels(PanelHub& hub) : hub_(hub) {}

  void TakeHub(const GameController& hub);
  // Binds the castle menu, the offers and the prayers (each a placed layout's root, any may be absent)
  // and the HUD's lower row; wires every button. Once.
  void Bind(engine::GameObject* castle, engine::GameObject* offers, engine::GameObject* pray, engine::GameObject* hud);

  // The castle's level and price and the five ticks from the stored commands.
  void InitializeCastleMenu();
  void SetCastleNewLevel(int castleLevel, int newUpgradeCost);
  // The castle price shown at a level: "500", "1500", "3500", "6000", else empty.
  static std::string CastlePrice(int castleLevel);
  // Counters and earned faces of one offer (0 to 4) or of all (negative).
  void CheckSpecialOfferUIStatus(int particularOffer);
  void PrayerRewards(int option, int bonus1, int bonus2, int bonus3, int bonus4);
  void ActivateRewardAvailableNotice();
  void ActivateGPGSButtons(bool UserLoginCorrect);

  // A command button's press: the setter, then, once the value is stored, its tick on the button (a
  // value of 1000 or more hides a level tick).
  void PressCommand(AllCitizenCommands command, int value, engine::GameObject* button);

  // One row of command buttons: its list, its tick and the value of the button at index k.
  struct CommandRow {
    AllCitizenCommands command;
    const char* buttons;  // the row's node, whose children are its buttons in order
    const char* tick;
    const char* prefix;   // the buttons' names: prefix + value
    int first;            // the value of the first button; the others by 20
    const char* off;      // the button outside the row that switches it off (1000), or none
    std::vector<engine::Ref<engine::Transform>> list;
    engine::Ref<engine::GameObject> tickNode;
  };
  std::array<CommandRow, 5> rows{{
      {AllCitizenCommands::OffensiveAttitudeIfLevelX, "CastleMenu_Combat_Ofensive_Buttons",
       "CastleMenu_Combat_Ofensive_Tick", "Ofensive", 20, "OfensiveOff", {}, {}},
      {AllCitizenCommands::FocusOnTrainingIfLevelX, "CastleMenu_Combat_Training_Buttons",
       "CastleMenu_Combat_Training_Tick", "Training", 20, nullptr, {}, {}},
      {AllCitizenCommands::UseMountsAtCombatBeggining, "CastleMenu_Combat_UseMount_Buttons",
       "CastleMenu_Combat_UseMount_Tick", "UseMount", 20, "UseMountOff", {}, {}},
      {AllCitizenCommands::FightBossIfLevelX, "CastleMenu_Combat_BossFight_Buttons",
       "CastleMenu_Combat_Bossfight_Tick", "BossFight", 20, "BossFightOff", {}, {}},
      {AllCitizenCommands::FleeFromCombatIfHPLowerThan, "CastleMenu_Combat_FleeOnHit_Buttons",
       "CastleMenu_Combat_FleeOnHit_Tick", "FleeOnHit", 0, nullptr, {}, {}},
  }};
  CommandRow& Row(AllCitizenCommands command) { return rows[static_cast<std::size_t>(command)]; }

  // The offers in the order of SpecialOffersEnum, and their names' stems ("Slime" for SlimeOfferWatch).
  static constexpr std::array<std::string_view, 5> OfferNodes = {"SlimeKnightOffer", "MatsOffer", "LitchKnightOffer",
                                                                "PotionsOffer", "MushroomsOffer"};
  static constexpr std::array<std::string_view, 5> OfferStems = {"Slime", "Mats", "Litch", "Potions", "Mushrooms"};
  std::array<engine::Ref<engine::GameObject>, 5> specialOffers;
  std::array<engine::Ref<engine::TextGraphic>, 5> specialOffersTexts;

  engine::Ref<engine::TextGraphic> castleLevelText, castlePaymentCost;
  engine::Ref<engine::GameObject> CastlePaymentLevelUpButton;
  engine::Ref<engine::GameObject> PrayerRewardsGOBJ;
  std::array<engine::Ref<engine::Image>, 4> PrayRewardImage;
  std::array<engine::Ref<engine::TextGraphic>, 4> PrayRewardText;
  std::string HPSprite = "Icons/Health", foodSprite = "Icons/Food", woodSprite = "Icons/Wood",
              HappinessSprite = "Icons/Happiness", HungerSprite = "Icons/Hunger", goldSprite = "Icons/Gold",
              FaithSprite = "Icons/Faith";
  engine::Ref<engine::GameObject> EventButton, LeaderboardButton, AchievementsdButton;

 private:
  void BindCastle(engine::GameObject* castle);
  void BindOffers(engine::GameObject* offers);
  void BindPray(engine::GameObject* pray);
  void BindHud(engine::GameObject* hud);
  void ShowTick(CommandRow& row, int value, bool showLevelTick);
  void Watch(const std::string& kind);

  PanelHub& hub_;
  engine::Ref<DataManager> dM;
  engine::Ref<AdsManager> ads;
  bool bound_ = false;
  std::optional<bool> servicesShown_;
};
