#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

class BuildingController;
class CitizenController;
class EnemyController;
class GameController;
class ItemController;
class KingdomController;
class MountController;

// The welcome panel a continued game opens with: the kingdom's statistics, the loading line and its
// bar, and the close button that takes the bar's place once the loading is over. Its nodes live under
// the node "WelcomePannel" of the HUD layout; the panel is gone for good once closed.
class WelcomePanel {
 public:
  // The loading steps; a member's name is the id of its text row.
  enum class LoadingTextCategories {
    CHECKING_ON_CITIZENS = 0,
    CLEANING_BUILDINGS = 1,
    DOING_INVENTORY = 2,
    FEEDING_MOUNTS = 3,
    SCOUTING_SURROUNDINGS = 4,
    PRAYING_FOR_GODS_FAVOR = 5,
    LISTENING_NEW_RUMORS = 6,
    KINGDOM_READY = 7,
  };
  static const char* CategoryName(LoadingTextCategories category);

  // Binds the nodes below `hudRoot` (the panel's root is the node of its own name); each missing node is
  // logged, naming `layout`.
  void Bind(engine::GameObject* hudRoot, std::string_view layout);
  // Takes what the statistics read from the hub, once.
  void TakeHub(const GameController& hub);
  // The texts in the player's language and the thirds' tint of a percentage: the HUD's own.
  std::function<std::string(const std::string&)> textOf;
  std::function<void(engine::TextGraphic*, int)> tintByThirds;

  // The panel shown (its first child).
  void Open();
  // The kingdom's numbers, counted now. Nothing once the panel is gone.
  void ShowStatistics();
  // The loading line shows the step's text and the bar its fill (0 to 1); nothing once the panel is gone.
  void UpdateLoadingCategory(const std::string& category, float percentage);
  // The bar gives way to the close button (once); the line says the kingdom is ready.
  void Completed();
  // The panel destroyed.
  void Close();
  // The panel is still there.
  bool open() const;
  // Runs `click` when the close button is pressed.
  void OnClose(std::function<void()> click);

  // ---- The nodes (bound by name).
  engine::Ref<engine::GameObject> WelcomePannel, WelcomePannelCloseButton;
  engine::Ref<engine::TextGraphic> CitizenCountText, HighestCitizenLevelText, EnemiesDefeatedText,
      BossesDefeatedText, DeadCitizensText, KilledByPlayerText, ConstructionsText, DecorationsText,
      AverageHappiness, AverageHunger, GearAmount, MountsAmount, WelcomePanelLoadingTextCategory;
  engine::Ref<engine::Image> WelcomePanelLoadingAmount;

 private:
  std::string TextOf(const std::string& id) const { return textOf ? textOf(id) : id; }

  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<ItemController> itemController;
  engine::Ref<MountController> mountControl;
};
