#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RecentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/InventoryView.h"
#include "game/data/tables/ItemCombos.h"
#include "game/data/tables/ItemDB.h"
#include "game/data/tables/PlayerItems.h"
#include "game/foundation/ScreensRef.h"

class Character;
class CitizenController;
class DataManager;
class GameController;
class KingdomController;
class TextManager;

// The item catalogue and the owned items.
// It holds the catalogue and the sets, the owned items and who wears them, gains items (shop, rewards,
// waves), sells them, puts them on the selected citizen and takes them off, counts the sets a citizen
// wears, draws a wave's drops, takes its turn when a saved game loads (the worn items go back to their
// wearers) and frees a dead citizen's items. What the player sees of it goes through an InventoryView.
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
    // The icon's sprite, empty until it is first loaded; every later display uses it.
    std::string ItemImage;
  };
  // One item set: the bonus earned at two, three and four pieces worn.
  struct Item_Set_Combo {
    int Id = 0;
    ItemBonus MainBonus2 = ItemBonus::Health;
    int MainBonus2Value = 0;
    ItemBonus MainBonus3 = ItemBonus::Health;
    int MainBonus3Value = 0;
    ItemBonus MainBonus4 = ItemBonus::Health;
    int MainBonus4Value = 0;
    int ItemAmount = 0;
    int Id_Combo_Name = 0;
  };
  // One owned item: its row's id, its catalogue id and the id of the citizen wearing it (0 nobody). The
  // wearer's Equipment holds this same entry.
  struct PlayerItemRuntime {
    int Id = 0;
    int Id_Item = 0;
    int Id_Owner = 0;
    // Its button in the inventory, once made.
    engine::Ref<engine::GameObject> ItemInventoryButton;
  };
  using OwnedItem = std::shared_ptr<PlayerItemRuntime>;

  // The catalogue by item id and the sets by set id, filled when a saved game loads.
  std::map<int, ItemData> GameItems;
  std::map<int, Item_Set_Combo> GameItemCombos;
  // The catalogue's item ids by rank, in catalogue order: the lists the waves' drops are drawn from.
  std::vector<int> RegularItems, RareItems, EpicItems, LegendaryItems;
  // The slot's owned-item rows and their entries: entry i of both is the same item.
  std::vector<SQL::Tablas::PlayerItems> playerItemsDB;
  std::vector<OwnedItem> playerItems;
  // The owned ids of the items gained since the inventory last made its buttons.
  std::vector<int> newItems;
  // The entry just gained.
  OwnedItem newItem;
  // The owned item chosen in the inventory; none when empty.
  OwnedItem SelectedItem;
  // The price of the last shop slot asked for.
  int itemvalue = 0;
  // The catalogue ids the last wave dropped, in drop order.
  std::vector<int> WaveItemsObtained;
  // The drop tier of the last wave (1 to 4), which picks its chest.
  int waveDropTier = 1;

  // The notifications about items. The item controller's own listeners are attached while it is
  // enabled; the citizens' manager hears equipItem and unequipItem while it is.
  static engine::Event<std::vector<SQL::Tablas::ItemDB>> loadDBItems;
  static engine::Event<std::vector<SQL::Tablas::ItemCombos>> loadDBItemCombos;
  static engine::Event<std::vector<SQL::Tablas::PlayerItems>> loadPlayerItems;
  static engine::Event<std::vector<OwnedItem>> loadEquipedItems;
  static engine::Event<int> addNewItem;
  static engine::Event<int> deleteItem;
  static engine::Event<int, int> equipItem;
  static engine::Event<int> unequipItem;

  // ---- The catalogue and the owned items.
  // One owned item more, of the catalogue id, worn by nobody; its row is written at once.
  void AddItem(int item_id);
  // The owned item of that id goes, with its row.
  void DeletePlayerItem(int item_id);
  // The catalogue entry of an item id; an id the catalogue does not hold is an error of the data (logged,
  // none given).
  const ItemData* GetItemStats(int id) const;
  ItemData* GetItemStats(int id);
  // An item text in a language ("English", "Spanish", "Portuguese", "French"; any other gives ""), and
  // in the player's language, which may be a code ("ENG", "SPA", "POR", "FRA"); "$" is a line break.
  std::string GetItemText(int textId, const std::string& Language);
  std::string GetItemText(int textId);
  // The icon of a catalogue item, handed to `shown` once it is there: at once when it was loaded before,
  // else after its load (by the item's English name), kept in the catalogue for every later display.
  void ItemIcon(int itemId, std::function<void(const std::string&)> shown);
  // Icon loads started so far.
  int iconLoads = 0;
  // The owned entry of an owned-item id, or none.
  OwnedItem FindOwned(int id) const;

  // ---- The shop and the sale.
  // Buys the item of a shop slot (1 to 40) for its price; short of gold, the player is told and nothing
  // changes. The shop's gold then shows the kingdom's gold.
  void BuyItemFromShop(int slot);
  // Sells the selected item for its rank x 10 gold, unless the gold would go past the storage; a worn item
  // is taken off its wearer first.
  void SellItem();

  // ---- Wearing.
  // The inventory's buttons: 0 takes the selected item off the selected citizen, 1 puts it on (asking
  // first when another citizen wears it), 2 puts it on after the player confirmed taking it.
  void Equip_Item(int item_action);
  // The wearer of an owned item in memory and in its row: the selected citizen when `id_owner` is not 0,
  // else nobody; the gear slot then shows it.
  void UpdatePlayerItemEquipedRecord(int id_item, int id_owner);
  // The sets an owner wears: after an item was put on (its owned id), only that set's new count; with 0
  // (a loaded game) every set and every count it reached.
  void CheckItemCombos(Character& owner, int newItemId);
  // Before an item (its catalogue id) leaves a wearer of two or more items: the set bonus it completed off.
  void RemoveCombosEffect(Character& owner, int itemID);
  // The selected citizen's set slots and set list brought up to date.
  void UpdateComboSlotButtons(bool removingItem);
  // The set description of a set at a count of pieces: "<color=#b87333>" and, for each count from 2, the
  // value, two blanks and the bonus's name, the counts apart by a line break, then "</color>".
  std::string ComboDescription(int setId, int pieces);
  // A dead citizen's items: each worn by nobody from now on, their rows written together. The items stay
  // the kingdom's.
  void RemoveOwner(const std::vector<OwnedItem>& items);
  // Every owner changed in memory only is written (on each pause and resume, and at quit).
  void SaveInventoryStatus();

  // ---- A wave's drops.
  // The items the defeated enemies of a wave leave, by their tiers and the score; gained at once, and the
  // result panel's count and chest set.
  void PrepareItemRewardsAndUIAnimation(int waveNum, int scum, int normal, int elite, int wavescore);
  // The icons of the last wave's drops shown on the result panel; clearing empties the strip.
  void ShowItemsObtained();
  void ClearWaveItemImages();
  // A tap on a drop's icon: the item's description, a blank and its name as advice.
  void AdviseItem(int itemId);
  // The draw of a drop: a whole number from 0 to 100; a test may script it.
  std::function<int()> dropDraw;
  // The draw of an index into a rank list of that size.
  std::function<int(int)> listDraw;

  // ---- The inventory page.
  // The page opens: buttons for the items gained since it last opened (a frame apart, then sorted), and
  // the selected citizen's gear slots, set slots and bonus labels.
  void InventoryOpen();
  // The page closes: the selection ends.
  void CloseInventory();
  void ResetTexts();
  // The player picks an owned item (its button or its gear slot).
  void SelectEquipment(int id_item);
  // The gear slots and set slots of a citizen's worn items.
  void LoadCurrentEquipedItems(const std::vector<OwnedItem>& items);
  // The buttons in each storage by rank: regular, rare and epic, each group later gains first, then
  // legendary in gain order. Returns the owned ids in that order (storages apart by kind).
  std::vector<int> SortInventory();
  // The name and description of an item, and of a set at a count of pieces, on the page.
  void ShowItemDescription(int id_name, int id_Description);
  void ShowComboDescription(int id_name, const std::string& Description);

  // ---- Loading.
  // Starts the catalogue's loading, spread over frames: a second, then the catalogue with a frame every
  // tenth item (an id met twice keeps its first row, logged), then the sets, a frame, and the owned
  // items of the slot.
  void LoadItems(const std::vector<SQL::Tablas::ItemDB>& items);
  // The item sets (a set id met twice keeps its first row, logged); raises "FinishedLoadingGearItems".
  void LoadItemCombos(const std::vector<SQL::Tablas::ItemCombos>& combos);
  // The slot's owned items: kept with their owners, and each worn one handed to its wearer. One of an item
  // the catalogue does not hold is logged and left out; one whose wearer is not living is free.
  void LoadDBPlayerItems(const std::vector<SQL::Tablas::PlayerItems>& rows);
  void AddItemDB(int item_id);
  void DeleteItemDB(int item_id);

  // What the player sees; the inventory panel sets itself here while it lives.
  InventoryView* view = nullptr;
  NullInventoryView nullView;
  InventoryView& View() { return view ? *view : nullView; }

  // The hub's data manager, HUD and citizens' manager, taken once when the item controller wakes (or by the
  // hub when it wakes later).
  void TakeHub(const GameController& hub);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine LoadItemsDelaeydPerformance(std::vector<SQL::Tablas::ItemDB> items);
  engine::Routine AddNewItemButtons();
  engine::Routine IconLoad(int itemId, std::string address, std::function<void(const std::string&)> shown);
  bool addingButtons_ = false;
  // The text's column for a language name or code, its "$" made line breaks.
  std::string GetItemText(int textId, const std::string& language, bool byNameOrCode);
  // The index of an owned id in playerItemsDB, or -1.
  int RowIndex(int id) const;
  // The next owned id: 1 + the larger of the slot's and memory's largest.
  int NextOwnedId();
  // The item taken off `wearer` (who is selected meanwhile) with its set bonus; its row is not written.
  void TakeOff(Character& wearer, const OwnedItem& item);
  void WriteOwner(int index);
  void Advise(const std::string& key);
  std::string Text(const std::string& key);
  int KingdomGold() const;
  Character* Selected() const;
  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<TextManager> textManager;
  std::vector<engine::EventToken> tokens_;
};
