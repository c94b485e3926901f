#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RecentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/tables/ItemDB.h"
#include "game/data/tables/PlayerItems.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class DataManager;
class GameController;

// The item catalogue and the owned items.
// It holds the catalogue, the owned items and who wears them, takes the items rewards give, takes its turn
// when a saved game loads (the worn items go back to their wearers), frees a dead citizen's items and
// raises the notifications of putting an item on and taking it off; the inventory panel, the shop and the
// wave drops come with combat and equipment.
class ItemController : public engine::Component {
 public:
  // The gear slot of an item.
  enum class ItemKind { Weapon = 0, Armor = 1, Head = 2, Accessoy = 3 };
  // What a bonus raises (the citizens' manager adds it to a wearer).
  enum class ItemBonus {
    Health = 0, Combat, Damage, Armor, Speed, Leadership, Farming, Fishing, Gathering, Mining, Trading, Crafting
  };
  // One catalogue entry. A secondary bonus of value 0 is none; a set id of 0 is no set.
  struct ItemData {
    int ID = 0;
    int Rank = 0;
    ItemKind Kind = ItemKind::Weapon;
    ItemBonus MainBonus = ItemBonus::Health;
    int MainBonusValue = 0;
    ItemBonus SecondaryBonus = ItemBonus::Health;
    int SecondaryBonusValue = 0;
    int Id_Image = 0;
    int Item_set_combo = 0;
    int Id_Name = 0;
    int Id_Description = 0;
  };
  // One owned item: its row's id, its catalogue id and the id of the citizen wearing it (0 nobody).
  struct PlayerItemRuntime {
    int Id = 0;
    int Id_Item = 0;
    int Id_Owner = 0;
  };

  // The catalogue by item id, filled when a saved game loads.
  std::map<int, ItemData> GameItems;
  // The slot's owned-item rows and their runtime entries: entry i of both is the same item.
  std::vector<SQL::Tablas::PlayerItems> playerItemsDB;
  std::vector<PlayerItemRuntime> playerItems;

  // Raised when an item is put on (owned-item id, wearer's id) and taken off (owned-item id); the citizens'
  // manager adds and takes away the item's bonuses while it is enabled.
  static engine::Event<int, int> equipItem;
  static engine::Event<int> unequipItem;

  // The drops of a wave that ended with that score; until the drops are built each call is kept in
  // dropCalls ("PrepareItemRewardsAndUIAnimation(13, 5)": the wave's number, the score).
  void PrepareItemRewardsAndUIAnimation(int waveNum, int score);
  engine::RecentList<std::string> dropCalls;

  // One owned item more, of the catalogue id, worn by nobody.
  void AddItem(int id);
  // Fills the wave-result panel's strip with the items the last wave won. Until the strip is built, each
  // call is only counted.
  void ShowItemsObtained();
  int itemsObtainedShown = 0;

  // The catalogue entry of an item id; an id the catalogue does not hold is an error of the data (logged,
  // none given).
  const ItemData* GetItemStats(int id) const;
  // A dead citizen's items: each of them worn by nobody from now on, its row written at once. The items
  // stay the kingdom's.
  void RemoveOwner(const std::vector<PlayerItemRuntime>& items);

  // The loader of the item catalogue a saved game calls: set to LoadItems while an item controller is
  // enabled, empty when none has been.
  static std::function<void(const std::vector<SQL::Tablas::ItemDB>&)> loadDBItems;
  // Starts the catalogue's loading, spread over frames: a second, then the catalogue with a frame every
  // tenth item (an id met twice keeps its first row, logged), then LoadItemCombos, a frame, and the owned
  // items of the slot.
  void LoadItems(const std::vector<SQL::Tablas::ItemDB>& items);
  // The item sets; raises "FinishedLoadingGearItems".
  void LoadItemCombos();
  // The slot's owned items: kept with their owners, and each worn one handed to its wearer. One of an item
  // the catalogue does not hold is logged and left out.
  void LoadDBPlayerItems(const std::vector<SQL::Tablas::PlayerItems>& rows);

  // The hub's data manager, HUD and citizens' manager, taken once when the item controller wakes (or by the
  // hub when it wakes later).
  void TakeHub(const GameController& hub);
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadingItems(std::vector<SQL::Tablas::ItemDB> items);
  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  engine::Ref<CitizenController> citizControl;
};
